#pragma once

#include <optional>
#include <string>

#include "protocol/Hashing.h"
#include "protocol/IPEndpoint.h"
#include "protocol/NetworkAddress.h"

namespace delver {

// Where a device is reached: the BACnet/IP endpoint its datagrams go to (a router's, for a device
// behind one) and, behind a router, the remote network and MAC address the NPDU carries. The key
// of the engine's one-request-per-device queues.
struct DeviceAddress {
    IPEndpoint endpoint;
    std::optional<NetworkAddress> network;

    // The endpoint's text, then for a routed device " › " and the network's text:
    // "192.168.1.10", "10.0.0.1:47809", "10.0.0.1 › 5:17".
    std::string description() const;

    // A routed and an unrouted address with the same endpoint differ.
    friend bool operator==(const DeviceAddress&, const DeviceAddress&) = default;
};

}  // namespace delver

template <>
struct std::hash<delver::DeviceAddress> {
    std::size_t operator()(const delver::DeviceAddress& device) const noexcept {
        std::size_t seed = 0;
        delver::hashCombine(seed, device.endpoint.address);
        delver::hashCombine(seed, device.endpoint.port);
        if (device.network) {
            delver::hashCombine(seed, std::uint8_t{1});
            delver::hashCombine(seed, std::hash<delver::NetworkAddress>{}(*device.network));
        } else {
            delver::hashCombine(seed, std::uint8_t{0});
        }
        return seed;
    }
};
