#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Reading typed numbers exactly as written: no blanks, group separators, locale, hexadecimal,
// or spelled-out infinities and NaNs.
namespace delver::DecimalText {

// Digits with an optional leading "+" or "-"; a minus sign only passes with the value zero.
// Nothing above `max`.
std::optional<std::uint64_t> parseUnsigned(std::string_view text, std::uint64_t max);

// Digits with an optional leading "+" or "-", within the signed 64-bit range.
std::optional<std::int64_t> parseSigned(std::string_view text);

// An optional sign, digits with an optional fraction ("21.5", "5.", ".5") and an optional
// exponent ("1e-3", "2E+07").
bool isNumber(std::string_view text);

// The nearest float or double of a number text as `isNumber` takes it. Nothing for any other
// text and for magnitudes beyond the type's largest finite value; magnitudes below its smallest
// one become zero with the text's sign.
std::optional<float> parseFloat(std::string_view text);
std::optional<double> parseDouble(std::string_view text);

}  // namespace delver::DecimalText
