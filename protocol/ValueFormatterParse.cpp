/*
 * Reads a typed text into the value to write, guided by the kind of the property's current value.
 * parse trims the text and takes "null" in any case for every kind, then switches on that kind.
 * With no current value it falls to parseUntyped, which tries unsigned, signed, real, boolean and
 * finally string, in that order. Both paths share the comma-decimal handling and the boolean
 * words.
 */
#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string>

#include "protocol/DecimalText.h"
#include "protocol/TextTrimming.h"
#include "protocol/ValueFormatter.h"

namespace delver::ValueFormatter {

namespace {

// The words are ASCII, and no other character lowercases to an ASCII letter of theirs.
bool equalsIgnoringCase(std::string_view text, std::string_view word) {
    // Only the text side is lowered, so each word must be written in lower case. Lengths must
    // match too, so "TRUE" matches "true" but "true " does not.
    return std::equal(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
        const char lower = (a >= 'A' && a <= 'Z') ? static_cast<char>(a - 'A' + 'a') : a;
        return lower == b;
    });
}

std::string decimalCommaAsPoint(std::string_view text) {
    std::string dotted(text);
    // Every comma becomes a point, so "21,5" reads as 21.5.
    std::replace(dotted.begin(), dotted.end(), ',', '.');
    return dotted;
}

// A value for a property whose kind is unknown: the first kind the text reads as.
std::optional<BACnetValue> parseUntyped(std::string_view text, std::string_view trimmed) {
    // A text of nothing but blanks and tabs gives nothing rather than an empty string.
    if (trimmed.empty()) {
        return std::nullopt;
    }
    // Unsigned is tried first, so "5" becomes an unsigned integer, and "1" or "0" never reach the
    // boolean words below.
    if (const auto v =
            DecimalText::parseUnsigned(trimmed, std::numeric_limits<std::uint64_t>::max())) {
        return BACnetValue::unsignedInteger(*v);
    }
    if (const auto v = DecimalText::parseSigned(trimmed)) {
        return BACnetValue::signedInteger(*v);
    }
    const std::string dotted = decimalCommaAsPoint(trimmed);
    if (DecimalText::isNumber(dotted)) {
        // A number too large for a real is refused rather than sent as text.
        if (const auto v = DecimalText::parseFloat(dotted)) {
            return BACnetValue::real(*v);
        }
        return std::nullopt;
    }
    if (const auto v = booleanWord(trimmed)) {
        return BACnetValue::boolean(*v);
    }
    // The untrimmed text is kept, blanks included.
    return BACnetValue::characterString(std::string(text));
}

}  // namespace

std::optional<bool> booleanWord(std::string_view text) {
    // The words are matched as given, without trimming; parse passes the trimmed text.
    for (std::string_view word : {"1", "true", "active", "on"}) {
        if (equalsIgnoringCase(text, word)) {
            return true;
        }
    }
    for (std::string_view word : {"0", "false", "inactive", "off"}) {
        if (equalsIgnoringCase(text, word)) {
            return false;
        }
    }
    return std::nullopt;
}

std::optional<BACnetValue> parse(std::string_view text, const std::optional<BACnetValue>& current,
                                 ObjectType objectType) {
    const std::string_view trimmed = trimBlanksAndTabs(text);
    // Checked before the kind, so "NULL" gives a null value for every property; WriteRequest
    // describes a single null as releasing a command priority.
    if (equalsIgnoringCase(trimmed, "null")) {
        return BACnetValue::null();
    }
    using Kind = BACnetValue::Kind;
    switch (current ? current->kind() : Kind::null) {
        case Kind::null:
            return parseUntyped(text, trimmed);
        case Kind::boolean:
            if (const auto v = booleanWord(trimmed)) {
                return BACnetValue::boolean(*v);
            }
            return std::nullopt;
        case Kind::unsignedInteger:
            if (const auto v = DecimalText::parseUnsigned(
                    trimmed, std::numeric_limits<std::uint64_t>::max())) {
                return BACnetValue::unsignedInteger(*v);
            }
            return std::nullopt;
        case Kind::signedInteger:
            if (const auto v = DecimalText::parseSigned(trimmed)) {
                return BACnetValue::signedInteger(*v);
            }
            return std::nullopt;
        case Kind::real:
            if (const auto v = DecimalText::parseFloat(decimalCommaAsPoint(trimmed))) {
                return BACnetValue::real(*v);
            }
            return std::nullopt;
        case Kind::doubleReal:
            if (const auto v = DecimalText::parseDouble(decimalCommaAsPoint(trimmed))) {
                return BACnetValue::doubleReal(*v);
            }
            return std::nullopt;
        case Kind::characterString:
            return BACnetValue::characterString(std::string(text));
        case Kind::enumerated:
            // Capped at the 32-bit maximum, so the cast below keeps the whole number.
            if (const auto v = DecimalText::parseUnsigned(
                    trimmed, std::numeric_limits<std::uint32_t>::max())) {
                return BACnetValue::enumerated(static_cast<std::uint32_t>(*v));
            }
            // On binary object types the words work too: "on" or "Active" writes 1, and "off"
            // writes 0.
            if (objectType.isBinary()) {
                if (const auto v = booleanWord(trimmed)) {
                    return BACnetValue::enumerated(*v ? 1 : 0);
                }
            }
            return std::nullopt;
        case Kind::octetString:
        case Kind::bitString:
        case Kind::date:
        case Kind::time:
        // These kinds have no typed form, so no text writes them.
        case Kind::objectID:
        case Kind::context:
        case Kind::constructed:
            return std::nullopt;
    }
    // Reached only for a kind outside the listed cases.
    return std::nullopt;
}

}  // namespace delver::ValueFormatter
