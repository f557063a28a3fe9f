/*
 * Formats BACnetDate and BACnetTime as text, sending each field through one shared helper that
 * writes two zero-padded digits, or two asterisks for the unspecified value 255.
 */
#include <cstdio>

#include "protocol/DateTime.h"

namespace delver {

namespace {

// The field in two digits, or "**" when unspecified.
std::string twoDigits(std::uint8_t field) {
    if (field == 255) {
        return "**";
    }
    char buffer[4];
    std::snprintf(buffer, sizeof buffer, "%02u", static_cast<unsigned>(field));
    return buffer;
}

}  // namespace

std::string BACnetDate::description() const {
    std::string out;
    if (year == unspecified) {
        out = "****";
    } else {
        char buffer[8];
        // A year byte runs from 0 to 254 here, so the text is four digits: year 124 gives "2024",
        // year 254 gives "2154".
        std::snprintf(buffer, sizeof buffer, "%04u", 1900u + year);
        out = buffer;
    }
    return out + "-" + twoDigits(month) + "-" + twoDigits(day);
}

std::string BACnetTime::description() const {
    std::string out = twoDigits(hour) + ":" + twoDigits(minute) + ":" + twoDigits(second);
    if (hundredths != 0 && hundredths != unspecified) {
        out += '.';
        out += twoDigits(hundredths);
    }
    return out;
}

}  // namespace delver
