#include "protocol/DecimalText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace delver::DecimalText {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t digitRun(std::string_view text, std::size_t from) {
    std::size_t end = from;
    while (end < text.size() && isDigit(text[end])) {
        ++end;
    }
    return end - from;
}

// Splits off a leading sign; false when what follows is not a non-empty digit run.
bool splitInteger(std::string_view text, bool& negative, std::string_view& digits) {
    negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    digits = text;
    return !digits.empty() && digitRun(digits, 0) == digits.size();
}

// Whether a number text (already checked by `isNumber`) whose conversion left the range lies
// above it rather than below: the decimal position of its first significant digit, moved by
// its exponent, is at or above the units.
bool liesAboveRange(std::string_view text) {
    if (text.front() == '+' || text.front() == '-') {
        text.remove_prefix(1);
    }
    const auto exponentAt = text.find_first_of("eE");
    const auto mantissa = text.substr(0, exponentAt);
    const auto point = mantissa.find('.');
    const auto integerPart = mantissa.substr(0, point);
    const auto fraction =
        point == std::string_view::npos ? std::string_view{} : mantissa.substr(point + 1);

    long long position = 0;  // power of ten of the first significant digit
    const auto firstInteger = integerPart.find_first_not_of('0');
    if (firstInteger != std::string_view::npos) {
        position = static_cast<long long>(integerPart.size() - firstInteger) - 1;
    } else {
        const auto firstFraction = fraction.find_first_not_of('0');
        if (firstFraction == std::string_view::npos) {
            return false;  // zero is never out of range
        }
        position = -static_cast<long long>(firstFraction) - 1;
    }

    long long exponent = 0;
    if (exponentAt != std::string_view::npos) {
        auto digits = text.substr(exponentAt + 1);
        const bool negative = digits.front() == '-';
        if (digits.front() == '+' || digits.front() == '-') {
            digits.remove_prefix(1);
        }
        // Saturate: any exponent beyond this decides the side on its own.
        constexpr long long limit = 1'000'000'000;
        for (char c : digits) {
            exponent = std::min(limit, exponent * 10 + (c - '0'));
        }
        if (negative) {
            exponent = -exponent;
        }
    }
    return position + exponent >= 0;
}

template <typename T>
std::optional<T> parseNumber(std::string_view text) {
    if (!isNumber(text)) {
        return std::nullopt;
    }
    const bool negative = text.front() == '-';
    // from_chars takes a minus sign but no plus sign.
    const std::string_view unsignedText = text.front() == '+' ? text.substr(1) : text;
    T value{};
    const auto [end, error] =
        std::from_chars(unsignedText.data(), unsignedText.data() + unsignedText.size(), value);
    if (error == std::errc() && end == unsignedText.data() + unsignedText.size()) {
        return value;
    }
    if (error == std::errc::result_out_of_range && !liesAboveRange(text)) {
        return negative ? -T(0) : T(0);
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::uint64_t> parseUnsigned(std::string_view text, std::uint64_t max) {
    bool negative = false;
    std::string_view digits;
    if (!splitInteger(text, negative, digits)) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size() || value > max ||
        (negative && value != 0)) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::int64_t> parseSigned(std::string_view text) {
    bool negative = false;
    std::string_view digits;
    if (!splitInteger(text, negative, digits)) {
        return std::nullopt;
    }
    // Keep the minus sign for from_chars, so that the most negative value still fits.
    const std::string_view number = negative ? text : digits;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size()) {
        return std::nullopt;
    }
    return value;
}

bool isNumber(std::string_view text) {
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        ++at;
    }
    const auto integerDigits = digitRun(text, at);
    at += integerDigits;
    std::size_t fractionDigits = 0;
    if (at < text.size() && text[at] == '.') {
        ++at;
        fractionDigits = digitRun(text, at);
        at += fractionDigits;
    }
    if (integerDigits == 0 && fractionDigits == 0) {
        return false;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
            ++at;
        }
        const auto exponentDigits = digitRun(text, at);
        if (exponentDigits == 0) {
            return false;
        }
        at += exponentDigits;
    }
    return at == text.size();
}

std::optional<float> parseFloat(std::string_view text) {
    return parseNumber<float>(text);
}

std::optional<double> parseDouble(std::string_view text) {
    return parseNumber<double>(text);
}

}  // namespace delver::DecimalText
