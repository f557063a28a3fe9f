#pragma once

#include <vector>

namespace delver {

// A list of bits; bits[0] is the standard's bit 0 (for status flags: in-alarm).
struct BitString {
    std::vector<bool> bits;

    friend bool operator==(const BitString&, const BitString&) = default;
};

}  // namespace delver
