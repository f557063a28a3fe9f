#include "protocol/FloatText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

namespace delver {

namespace {

// Beyond these magnitudes not every integer is representable, so plain digits would suggest a
// precision the number does not have.
constexpr float floatPlainLimit = 16777216.0f;           // 2^24
constexpr double doublePlainLimit = 9007199254740992.0;  // 2^53

// The exponent of a scientific text such as "1.5e+07" or "1e-45".
int exponentOf(std::string_view scientific) {
    auto exponent = scientific.substr(scientific.find('e') + 1);
    if (exponent.front() == '+') {
        exponent.remove_prefix(1);
    }
    int value = 0;
    std::from_chars(exponent.data(), exponent.data() + exponent.size(), value);
    return value;
}

// The shortest round-trip digits laid out without an exponent. `scientific` is the shortest
// scientific text of a finite, non-zero number, such as "-1.25e+02".
std::string plainFromScientific(std::string_view scientific) {
    std::string out;
    if (scientific.front() == '-') {
        out += '-';
        scientific.remove_prefix(1);
    }
    std::string digits;
    for (char c : scientific.substr(0, scientific.find('e'))) {
        if (c != '.') {
            digits += c;
        }
    }
    const int exponent = exponentOf(scientific);
    if (exponent < 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
        return out;
    }
    const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= integerDigits) {
        out += digits;
        out.append(integerDigits - digits.size(), '0');
    } else {
        out += digits.substr(0, integerDigits);
        out += '.';
        out += digits.substr(integerDigits);
    }
    return out;
}

template <typename T>
std::string shortestText(T value, T plainLimit) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "∞" : "-∞";
    }
    if (value == 0) {
        return std::signbit(value) ? "-0" : "0";
    }
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::scientific);
    const std::string_view scientific(buffer.data(),
                                      static_cast<std::size_t>(result.ptr - buffer.data()));
    const int exponent = exponentOf(scientific);
    std::string text;
    if (exponent < -4 || std::fabs(value) > plainLimit) {
        text = std::string(scientific);
    } else {
        text = plainFromScientific(scientific);
    }
    if (text.size() > 2 && text.compare(text.size() - 2, 2, ".0") == 0) {
        text.resize(text.size() - 2);
    }
    return text;
}

}  // namespace

std::string floatText(float value) {
    return shortestText(value, floatPlainLimit);
}

std::string floatText(double value) {
    return shortestText(value, doublePlainLimit);
}

}  // namespace delver
