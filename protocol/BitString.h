#pragma once

#include <optional>
#include <vector>

#include "protocol/Bytes.h"

namespace delver {

// A list of bits; bits[0] is the standard's bit 0 (for status flags: in-alarm).
struct BitString {
    std::vector<bool> bits;

    // The data of a bit string (count of unused bits, then the bits from the most significant
    // on), as carried inside a context tag. Nothing for no bytes, a count above 7, or a count
    // other than 0 with no bit bytes.
    static std::optional<BitString> decode(ByteView bytes);
    // The inverse of decode; the empty bit string is the single byte 00.
    Bytes encode() const;

    friend bool operator==(const BitString&, const BitString&) = default;
};

}  // namespace delver
