#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace delver {

// Raw octets as they travel on the wire.
using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

}  // namespace delver
