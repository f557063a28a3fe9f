#pragma once

#include <cstdint>
#include <optional>

#include "protocol/Bytes.h"

namespace delver {

// Shortest big-endian form, at least one byte: 0 → 00, 256 → 01 00.
Bytes encodeUnsigned(std::uint64_t value);
// Shortest big-endian two's-complement form, at least one byte: 128 → 00 80, -129 → FF 7F.
Bytes encodeSigned(std::int64_t value);
// Nothing unless there are 1 to 8 bytes. Inline: every tagged number passes through it.
inline std::optional<std::uint64_t> decodeUnsigned(ByteView bytes) {
    if (bytes.empty() || bytes.size() > 8) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (std::uint8_t b : bytes) {
        value = (value << 8) | b;
    }
    return value;
}
// Nothing unless there are 1 to 8 bytes; the first byte's top bit is the sign.
std::optional<std::int64_t> decodeSigned(ByteView bytes);

}  // namespace delver
