// Equality helpers and raw texts of the model's value types.
#include "app/ModelTypes.h"

namespace delver {

bool sameOptionalNumber(const std::optional<double>& a, const std::optional<double>& b) {
    if (a.has_value() != b.has_value()) {
        return false;
    }
    return !a.has_value() || *a == *b;
}

// The closing return covers a value outside the three enumerators, such as one cast from a raw
// number.
std::string_view rawText(DetailTab tab) {
    switch (tab) {
        case DetailTab::properties:
            return "properties";
        case DetailTab::trend:
            return "trend";
        case DetailTab::schedule:
            return "schedule";
    }
    return "properties";
}

std::optional<DetailTab> detailTabFromRawText(std::string_view text) {
    // Comparing against rawText of each tab keeps the two directions matching:
    // detailTabFromRawText(rawText(tab)) gives back tab.
    for (DetailTab tab : {DetailTab::properties, DetailTab::trend, DetailTab::schedule}) {
        if (text == rawText(tab)) {
            return tab;
        }
    }
    return std::nullopt;
}

}  // namespace delver
