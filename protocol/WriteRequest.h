#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "protocol/BACnetValue.h"
#include "protocol/ObjectID.h"
#include "protocol/PropertyReference.h"

namespace delver {

// The contents of a WriteProperty. A single null value releases a command priority.
struct WriteRequest {
    ObjectID object;
    PropertyReference reference;
    std::vector<BACnetValue> values;
    std::optional<std::uint8_t> priority;  // 1 to 16; absent means the device's default

    friend bool operator==(const WriteRequest&, const WriteRequest&) = default;
};

}  // namespace delver
