// The property pane's rows: built from an answer, ordered, which may be written, notified values.
#include "app/PropertyRows.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <unordered_set>

#include "app/DeviceText.h"
#include "localization/L10nFailure.h"
#include "protocol/BACnetNames.h"

namespace delver {

namespace {

// The properties that lead the pane, in this order; all others follow by name.
constexpr std::array<std::uint32_t, 7> leadingProperties{77, 79, 75, 85, 117, 111, 28};

// Returns the position in `leadingProperties`, or that array's size (7) for any other property, so
// every property outside the list shares one rank after all the leading ones; for example, the
// second listed property yields 1.
std::size_t rankOf(PropertyID property) {
    auto found = std::find(leadingProperties.begin(), leadingProperties.end(), property.rawValue());
    return static_cast<std::size_t>(found - leadingProperties.begin());
}

// The texts of the first state-text result; none when it failed or there is none.
std::vector<std::string> stateTexts(const std::vector<PropertyResult>& results) {
    // Only the first state-text result counts; a later duplicate is never read.
    auto stateText = std::find_if(results.begin(), results.end(), [](const PropertyResult& r) {
        return r.reference.property == PropertyID::stateText;
    });
    std::vector<std::string> texts;
    if (stateText == results.end() || !stateText->values()) {
        return texts;
    }
    // A value that is not a character string still takes its place as an empty text, so that the
    // position in `texts` keeps matching the state number; `rowOf` skips empty texts.
    for (const BACnetValue& value : *stateText->values()) {
        const std::string* text = value.asCharacterString();
        texts.push_back(text ? *text : std::string());
    }
    return texts;
}

PropertyRow rowOf(const PropertyResult& result, ObjectType type,
                  const std::vector<std::string>& states) {
    PropertyID property = result.reference.property;
    const auto* values = result.values();
    // A result without values becomes a failed row: its text is the localized failure text, and it
    // has no values.
    if (!values) {
        return PropertyRow{
            property, L10n::Failure::requestFailureText(*result.outcome.asFailure()), {}, true};
    }
    std::string text = deviceText(*values, property, type);
    // State numbers count from 1. A present value of 2 with state texts {"Off", "On", "Auto"} gets
    // " · On" appended. A zero, a number past the list, or an empty text leaves the text as it is.
    if (property == PropertyID::presentValue && !values->empty()) {
        // A multi-state value's number with the name the object gives it.
        if (auto number = values->front().asUnsigned();
            number && *number >= 1 && *number <= states.size() && !states[*number - 1].empty()) {
            text += " \u00B7 " + states[*number - 1];
        }
    }
    return PropertyRow{property, std::move(text), *values, false};
}

}  // namespace

std::vector<PropertyRow> propertyRows(const std::vector<PropertyResult>& results, ObjectType type) {
    std::vector<std::string> states = stateTexts(results);
    std::vector<PropertyRow> rows;
    rows.reserve(results.size());
    for (const PropertyResult& result : results) {
        // Indexed results are left out, so each property gets its row only from a whole-property
        // read.
        if (!result.reference.arrayIndex) {
            rows.push_back(rowOf(result, type, states));
        }
    }
    // The sort is stable, so rows that compare equal keep the answer's order. The erase then keeps
    // the first row of each property id: for a property answered twice, the row answered first
    // stays.
    std::stable_sort(rows.begin(), rows.end(), propertyRowPrecedes);
    std::unordered_set<std::uint32_t> seen;
    std::erase_if(rows,
                  [&](const PropertyRow& row) { return !seen.insert(row.id.rawValue()).second; });
    return rows;
}

// A strict weak order. Leading properties come by their list position; two rows of the same
// leading property compare equal rather than falling through to the name. Every other property
// follows by its protocol name.
bool propertyRowPrecedes(const PropertyRow& a, const PropertyRow& b) {
    std::size_t rankA = rankOf(a.id);
    std::size_t rankB = rankOf(b.id);
    if (rankA != rankB) {
        return rankA < rankB;
    }
    if (rankA < leadingProperties.size()) {
        return false;
    }
    return BACnetNames::propertyName(a.id) < BACnetNames::propertyName(b.id);
}

// An empty value list also counts, since only more than one value is refused.
bool isWritableRow(const PropertyRow& row) {
    return !row.failed && row.values.size() <= 1 && !row.id.isList();
}

std::vector<PropertyRow> notifiedRows(std::vector<PropertyRow> rows,
                                      const COVNotification& notification) {
    // Only successful whole-property results are applied, each to the first row with that id;
    // results with no matching row are ignored. The text is rebuilt by `deviceText` alone, so the
    // state-text suffix that `rowOf` adds to present-value is not part of the new text.
    for (const PropertyResult& result : notification.values) {
        const auto* values = result.values();
        if (!values || result.reference.arrayIndex) {
            continue;
        }
        auto row = std::find_if(rows.begin(), rows.end(), [&](const PropertyRow& candidate) {
            return candidate.id == result.reference.property;
        });
        if (row != rows.end()) {
            row->values = *values;
            row->text = deviceText(*values, row->id, notification.object.type());
        }
    }
    return rows;
}

}  // namespace delver
