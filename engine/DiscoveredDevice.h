#pragma once

#include <cstdint>

#include "engine/DeviceAddress.h"

namespace delver {

// A device as its I-Am announces it.
struct DiscoveredDevice {
    std::uint32_t instance = 0;
    DeviceAddress address;
    std::uint32_t maxAPDU = 0;
    // The standard's segmentation-supported number: 0 both, 1 transmit, 2 receive, 3 none.
    std::uint32_t segmentation = 0;
    std::uint32_t vendorID = 0;

    friend bool operator==(const DiscoveredDevice&, const DiscoveredDevice&) = default;
};

}  // namespace delver
