#pragma once

#include <cstdint>

namespace delver {

// One decoded tag header of BACnet tagged data.
struct Tag {
    enum class Kind : std::uint8_t { application, context, opening, closing };

    // 0 to 14 fit the initial octet; 15 to 255 travel in an extra octet.
    std::uint8_t number = 0;
    Kind kind = Kind::application;
    // Length of the data that follows; for an application boolean the value itself; 0 for
    // opening and closing tags.
    std::uint32_t length = 0;

    friend bool operator==(const Tag&, const Tag&) = default;
};

// Application tag numbers of the primitive value kinds.
namespace ApplicationTag {
inline constexpr std::uint8_t null = 0;
inline constexpr std::uint8_t boolean = 1;
inline constexpr std::uint8_t unsignedInteger = 2;
inline constexpr std::uint8_t signedInteger = 3;
inline constexpr std::uint8_t real = 4;
inline constexpr std::uint8_t doubleReal = 5;
inline constexpr std::uint8_t octetString = 6;
inline constexpr std::uint8_t characterString = 7;
inline constexpr std::uint8_t bitString = 8;
inline constexpr std::uint8_t enumerated = 9;
inline constexpr std::uint8_t date = 10;
inline constexpr std::uint8_t time = 11;
inline constexpr std::uint8_t objectID = 12;
}  // namespace ApplicationTag

}  // namespace delver
