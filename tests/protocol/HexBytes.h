/*
 * Test helpers for building byte vectors: hex parses capture-style text two digits per byte,
 * operator+ joins vectors, and repeated fills a vector with one byte.
 */
#pragma once

#include <cctype>
#include <stdexcept>
#include <string>
#include <string_view>

#include "protocol/Bytes.h"

namespace delver::test {

// Bytes from hex text written as in a capture: "3D FE 01 2C" (blanks are ignored).
inline Bytes hex(std::string_view text) {
    Bytes out;
    // -1 means no digit is waiting; otherwise this holds the first digit of the current pair.
    int high = -1;
    for (char ch : text) {
        if (std::isspace(static_cast<unsigned char>(ch))) {
            continue;
        }
        if (!std::isxdigit(static_cast<unsigned char>(ch))) {
            throw std::invalid_argument("not a hex digit in test bytes");
        }
        const int nibble = std::isdigit(static_cast<unsigned char>(ch))
                               ? ch - '0'
                               : std::toupper(static_cast<unsigned char>(ch)) - 'A' + 10;
        if (high < 0) {
            high = nibble;
        } else {
            // The waiting digit is the high half, so "3D" gives 3 << 4 | 13 = 0x3D.
            out.push_back(static_cast<std::uint8_t>(high << 4 | nibble));
            high = -1;
        }
    }
    // A digit still waiting means the text ended mid-byte, so "3D F" throws instead of dropping
    // the F.
    if (high >= 0) {
        throw std::invalid_argument("odd number of hex digits in test bytes");
    }
    return out;
}

// Concatenation, for vectors built from repeated pieces.
inline Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline Bytes repeated(std::size_t count, std::uint8_t byte) {
    return Bytes(count, byte);
}

}  // namespace delver::test
