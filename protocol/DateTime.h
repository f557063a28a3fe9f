#pragma once

#include <cstdint>
#include <string>

namespace delver {

// A BACnet date in wire order; 255 in a field means "unspecified".
struct BACnetDate {
    static constexpr std::uint8_t unspecified = 255;

    std::uint8_t year = unspecified;  // years since 1900
    std::uint8_t month = unspecified;
    std::uint8_t day = unspecified;
    std::uint8_t weekday = unspecified;  // 1 = Monday … 7 = Sunday

    // "2024-03-07"; unspecified fields as asterisks ("****-**-**"); the weekday is not shown.
    std::string description() const;

    friend bool operator==(const BACnetDate&, const BACnetDate&) = default;
};

// A BACnet time in wire order; 255 in a field means "unspecified".
struct BACnetTime {
    static constexpr std::uint8_t unspecified = 255;

    std::uint8_t hour = unspecified;
    std::uint8_t minute = unspecified;
    std::uint8_t second = unspecified;
    std::uint8_t hundredths = unspecified;

    // "08:30:00", "23:59:59.50", "**:**:**"; hundredths only when neither 0 nor unspecified.
    std::string description() const;

    friend bool operator==(const BACnetTime&, const BACnetTime&) = default;
};

}  // namespace delver
