/*
 * Turns typed port text into a number and back. parse trims and upper-cases the text once, then
 * takes one of three readings (short name, "0x" hexadecimal or decimal), each ending in
 * nonZeroPort. alternateText parses first and then gives the other form. name prints a port of the
 * range as hexadecimal, which is how "BAC0" to "BACF" come about.
 */
#include "protocol/BACnetPort.h"

#include <cstdio>

#include "protocol/TextTrimming.h"

namespace delver::BACnetPort {
namespace {

// Only upper-case hex letters are read, since parse upper-cases the text first; a digit at or
// above the radix fails, so "A" is no decimal digit.
std::optional<unsigned> digitValue(char c, unsigned radix) {
    unsigned value;
    if (c >= '0' && c <= '9') {
        value = static_cast<unsigned>(c - '0');
    } else if (c >= 'A' && c <= 'F') {
        value = static_cast<unsigned>(c - 'A') + 10;
    } else {
        return std::nullopt;
    }
    if (value >= radix)
        return std::nullopt;
    return value;
}

// Digits only, any count, the value at most 65535 and not 0.
std::optional<std::uint16_t> nonZeroPort(std::string_view digits, unsigned radix) {
    if (digits.empty())
        return std::nullopt;
    std::uint32_t value = 0;
    for (char c : digits) {
        const auto digit = digitValue(c, radix);
        if (!digit)
            return std::nullopt;
        value = value * radix + *digit;
        // Checked after each digit, so any count of leading zeros passes and the value never
        // exceeds 16 × 65535 before this test.
        if (value > 0xFFFF)
            return std::nullopt;
    }
    if (value == 0)
        return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

}  // namespace

std::optional<std::uint16_t> parse(std::string_view text) {
    const std::string upper = upperCasedASCII(trimBlanksAndTabs(text));
    const std::string_view t = upper;
    // A short name is itself hexadecimal: "BAC1" reads as 0xBAC1, 47809, while "BACG" fails on G.
    if (t.size() == 4 && t.starts_with("BAC"))
        return nonZeroPort(t, 16);
    if (t.starts_with("0X")) {
        std::string_view digits = t.substr(2);
        if (digits.starts_with('+'))
            digits.remove_prefix(1);
        return nonZeroPort(digits, 16);
    }
    return nonZeroPort(t, 10);
}

std::optional<std::string> alternateText(std::string_view text) {
    const auto port = parse(text);
    if (!port)
        return std::nullopt;
    if (upperCasedASCII(trimBlanksAndTabs(text)).starts_with("BAC"))
        return std::to_string(*port);
    return name(*port);
}

std::optional<std::string> name(std::uint16_t port) {
    if (!range.contains(port))
        return std::nullopt;
    char text[8];
    // A port of the range prints as four hexadecimal digits, 0xBAC1 as "BAC1", so eight chars
    // leave room for the terminator.
    std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(port));
    return std::string(text);
}

}  // namespace delver::BACnetPort
