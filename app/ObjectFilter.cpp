// The object table's filter: which rows hold every term typed in the filter field.
#include "app/ObjectFilter.h"

#include <QString>
#include <algorithm>
#include <iterator>
#include <string>

#include "protocol/BACnetNames.h"

namespace delver {

namespace {

// Lowercased by Unicode's rules, so "É" in a name matches "é" in the filter.
std::string lowercased(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))
        .toLower()
        .toStdString();
}

// The filter's terms: split at blanks only; tabs and line breaks belong to a term.
std::vector<std::string> filterTerms(std::string_view filterText) {
    std::vector<std::string> terms;
    std::string lower = lowercased(filterText);
    std::size_t start = 0;
    while (start <= lower.size()) {
        std::size_t blank = lower.find(' ', start);
        std::size_t end = blank == std::string::npos ? lower.size() : blank;
        if (end > start) {
            terms.push_back(lower.substr(start, end - start));
        }
        start = end + 1;
    }
    return terms;
}

std::string searchText(const ObjectEntry& object) {
    ObjectType type = object.id.type();
    return lowercased(BACnetNames::abbreviation(type) + " " + BACnetNames::objectTypeName(type) +
                      " " + std::to_string(object.id.instance()) + " " + object.name + " " +
                      object.description + " " + object.value);
}

bool matches(const ObjectEntry& object, const std::vector<std::string>& terms) {
    const std::string text = searchText(object);
    return std::all_of(terms.begin(), terms.end(), [&text](const std::string& term) {
        return text.find(term) != std::string::npos;
    });
}

}  // namespace

std::vector<ObjectEntry> filterObjects(const std::vector<ObjectEntry>& objects,
                                       std::string_view filterText) {
    std::vector<std::string> terms = filterTerms(filterText);
    if (terms.empty()) {
        return objects;
    }
    std::vector<ObjectEntry> kept;
    std::copy_if(objects.begin(), objects.end(), std::back_inserter(kept),
                 [&terms](const ObjectEntry& object) { return matches(object, terms); });
    return kept;
}

bool anyObjectMatches(const std::vector<ObjectEntry>& objects, std::string_view filterText) {
    const std::vector<std::string> terms = filterTerms(filterText);
    return std::any_of(objects.begin(), objects.end(), [&terms](const ObjectEntry& object) {
        return terms.empty() || matches(object, terms);
    });
}

}  // namespace delver
