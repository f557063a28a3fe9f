/*
 * Encodes integers into, and decodes them from, the shortest big-endian byte forms, unsigned and
 * two's-complement.
 */
#include "protocol/IntegerCodec.h"

namespace delver {

Bytes encodeUnsigned(std::uint64_t value) {
    Bytes out;
    // A do-while makes zero still yield one byte, 00.
    do {
        out.insert(out.begin(), static_cast<std::uint8_t>(value & 0xFF));
        value >>= 8;
    } while (value != 0);
    return out;
}

Bytes encodeSigned(std::int64_t value) {
    const auto raw = static_cast<std::uint64_t>(value);
    Bytes out(8);
    for (int i = 0; i < 8; ++i) {
        out[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(raw >> (8 * (7 - i)));
    }
    std::size_t start = 0;
    // A leading byte is dropped only while the next byte's top bit already carries the same sign.
    // For -129, the bytes FF … FF FF 7F shrink to FF 7F because 7F's top bit is clear. The loop
    // always keeps at least one byte.
    while (out.size() - start >= 2) {
        const std::uint8_t first = out[start];
        const bool nextTopBit = (out[start + 1] & 0x80) != 0;
        if ((first == 0x00 && !nextTopBit) || (first == 0xFF && nextTopBit)) {
            ++start;
        } else {
            break;
        }
    }
    return Bytes(out.begin() + static_cast<std::ptrdiff_t>(start), out.end());
}

std::optional<std::int64_t> decodeSigned(ByteView bytes) {
    if (bytes.empty() || bytes.size() > 8) {
        return std::nullopt;
    }
    // Sign-extend from the first byte, then shift the rest in.
    std::uint64_t value = (bytes[0] & 0x80) ? ~std::uint64_t{0} : 0;
    for (std::uint8_t b : bytes) {
        // For 8 bytes, the sign fill is shifted out entirely, so the bytes alone give the value.
        value = (value << 8) | b;
    }
    return static_cast<std::int64_t>(value);
}

}  // namespace delver
