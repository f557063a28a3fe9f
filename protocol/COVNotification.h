#pragma once

#include <cstdint>
#include <vector>

#include "protocol/Bytes.h"
#include "protocol/ObjectID.h"
#include "protocol/PropertyResult.h"

namespace delver {

// The contents of a ConfirmedCOVNotification or UnconfirmedCOVNotification.
struct COVNotification {
    std::uint32_t processID = 0;
    ObjectID device;
    ObjectID object;
    std::uint32_t timeRemaining = 0;  // seconds
    // Each a property reference with a value outcome holding the property's values.
    std::vector<PropertyResult> values;

    // Throws BACnetDecodingError.
    static COVNotification decode(ByteView bytes);
    // What a device would send; results that hold a failure are left out.
    Bytes encode() const;

    friend bool operator==(const COVNotification&, const COVNotification&) = default;
};

}  // namespace delver
