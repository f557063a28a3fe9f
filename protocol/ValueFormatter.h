#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/BACnetValue.h"
#include "protocol/ObjectType.h"
#include "protocol/PropertyID.h"

// The texts of decoded values, and the values of typed texts. The words are English in every
// interface language and nothing here depends on the user's locale.
namespace delver::ValueFormatter {

// The value alone: numbers in decimal, reals in their shortest round-trip digits, octets in hex,
// bits as 1 and 0, dates and times, object ids by type name, lists in braces, "null".
std::string text(const BACnetValue& value);

// The value as the property shows it: status flags by name, enumerations named by the property
// (and, for binary present values, "active"/"inactive" by the object type).
std::string propertyText(const BACnetValue& value, PropertyID property, ObjectType objectType);

// The property texts of the values joined with ", "; no values give the empty text.
std::string listText(const std::vector<BACnetValue>& values, PropertyID property,
                     ObjectType objectType);

// The same text cut as `OneLineText::cutToBytes` cuts it to `maxBytes` bytes, but formatted only
// as far as the cut looks: a list or string of megabytes costs what its kept part does.
std::string listText(const std::vector<BACnetValue>& values, PropertyID property,
                     ObjectType objectType, std::size_t maxBytes);

// The value to write for a typed text, of the kind of the property's current value; nothing
// when the text does not fit that kind (also when a number would not fit the target, or would
// be an infinity or NaN on a live device).
std::optional<BACnetValue> parse(std::string_view text, const std::optional<BACnetValue>& current,
                                 ObjectType objectType);

// "1", "true", "active", "on" and "0", "false", "inactive", "off", in any letter case.
std::optional<bool> booleanWord(std::string_view text);

}  // namespace delver::ValueFormatter
