#pragma once

#include <cstdint>
#include <optional>

#include "protocol/Bytes.h"

// Service data of Who-Is (I-Am is the record IAm).
namespace delver::ServiceCodec {

// The instance range a Who-Is asks for.
struct WhoIsLimits {
    std::uint32_t low = 0;
    std::uint32_t high = 0;

    friend bool operator==(const WhoIsLimits&, const WhoIsLimits&) = default;
};

// Empty unless both limits are given; then [0] low and [1] high.
Bytes encodeWhoIs(std::optional<std::uint32_t> low, std::optional<std::uint32_t> high);
// Nothing for empty data. Throws BACnetDecodingError.
std::optional<WhoIsLimits> decodeWhoIs(ByteView bytes);

}  // namespace delver::ServiceCodec
