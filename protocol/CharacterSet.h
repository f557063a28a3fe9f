#pragma once

#include <cstdint>
#include <string>

#include "protocol/Bytes.h"

namespace delver {

// The character-set byte that leads a BACnet character string.
namespace CharacterSet {
inline constexpr std::uint8_t utf8 = 0;
inline constexpr std::uint8_t utf32BigEndian = 3;
inline constexpr std::uint8_t utf16BigEndian = 4;
inline constexpr std::uint8_t iso8859_1 = 5;
}  // namespace CharacterSet

// The UTF-8 text of a character string's bytes (after the character-set byte). Sets 0, 3 and 4
// are UTF-8, UTF-32BE and UTF-16BE; every other set is read as ISO 8859-1, which is also the
// fallback when the bytes are not valid in the chosen set.
std::string decodeCharacterString(std::uint8_t characterSet, ByteView text);

// True for well-formed UTF-8: no overlong forms, surrogates or code points above U+10FFFF.
bool isValidUTF8(ByteView bytes);

}  // namespace delver
