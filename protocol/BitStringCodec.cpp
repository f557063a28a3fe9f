/*
 * Converts bit strings to and from their wire form: a count of unused trailing bits, then the bits
 * packed from the most significant on.
 */
#include "protocol/BitString.h"

namespace delver {

std::optional<BitString> BitString::decode(ByteView bytes) {
    if (bytes.empty()) {
        return std::nullopt;
    }
    const std::size_t unused = bytes[0];
    if (unused > 7 || (bytes.size() == 1 && unused != 0)) {
        return std::nullopt;
    }
    BitString result;
    // Bytes 05 A0 give 8 × 1 − 5 = 3 bits, 1, 0, 1; the five low bits of the last byte are not
    // read.
    const std::size_t count = 8 * (bytes.size() - 1) - unused;
    result.bits.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        result.bits[i] = (bytes[1 + i / 8] & (0x80u >> (i % 8))) != 0;
    }
    return result;
}

Bytes BitString::encode() const {
    const std::size_t count = bits.size();
    Bytes out(1 + (count + 7) / 8, 0);
    // Three bits give two bytes and (8 − 3) % 8 = 5 unused; a multiple of eight, none included,
    // gives 0.
    out[0] = static_cast<std::uint8_t>((8 - count % 8) % 8);
    for (std::size_t i = 0; i < count; ++i) {
        if (bits[i]) {
            out[1 + i / 8] |= static_cast<std::uint8_t>(0x80u >> (i % 8));
        }
    }
    return out;
}

}  // namespace delver
