// Devices as the engine reports them when they answer, for the benchmarks that list many.
#pragma once

#include <cstdint>

#include "engine/DiscoveredDevice.h"

namespace delver::bench {

// Device k: instances spread over the whole range in a scrambled order, two devices per address,
// the addresses counting up from `firstAddress`.
inline DiscoveredDevice foundDevice(std::uint32_t k, std::uint32_t firstAddress) {
    DiscoveredDevice device;
    device.instance = (k * 2654435761U) % 4'000'000U;
    device.address.endpoint =
        IPEndpoint{firstAddress + k / 2, static_cast<std::uint16_t>(47808 + k % 2)};
    device.maxAPDU = 1476;
    device.segmentation = 3;
    device.vendorID = 7;
    return device;
}

}  // namespace delver::bench
