#pragma once

#include <cstdint>
#include <optional>

#include "protocol/BACnetEncoder.h"
#include "protocol/Bytes.h"
#include "protocol/ObjectID.h"

namespace delver {

// The contents of a SubscribeCOV request. Without `confirmed` and `lifetime` it cancels the
// subscription of this process for the object.
struct COVSubscription {
    std::uint32_t processID = 0;
    ObjectID object;
    // Whether the device should send confirmed notifications.
    std::optional<bool> confirmed;
    // Seconds; 0 asks for an indefinite subscription.
    std::optional<std::uint32_t> lifetime;

    bool isCancellation() const { return !confirmed && !lifetime; }

    Bytes encode() const;
    // The same bytes after those the encoder holds, as after a datagram's headers.
    void encode(BACnetEncoder& into) const;
    // Throws BACnetDecodingError.
    static COVSubscription decode(ByteView bytes);

    friend bool operator==(const COVSubscription&, const COVSubscription&) = default;
};

}  // namespace delver
