#pragma once

#include <cstdint>
#include <string>

#include "protocol/Hashing.h"
#include "protocol/MACAddress.h"

namespace delver {

// A BACnet network number and a MAC address on that network, for devices behind a router.
// An empty MAC is a broadcast on that network; the MAC holds at most 255 bytes on the wire.
struct NetworkAddress {
    static constexpr std::uint16_t broadcastNetwork = 0xFFFF;

    std::uint16_t network = 0;
    MACAddress mac;

    // Network 65535 with an empty MAC: the destination of a global broadcast.
    static const NetworkAddress globalBroadcast;

    // "<network>:<mac>": a 6-byte MAC as a BACnet/IP endpoint ("5:10.0.0.7:47809"), a 1-byte
    // MAC in decimal ("2001:17"), any other as upper-case hex pairs ("7:0A1B", "9:").
    std::string description() const;

    friend bool operator==(const NetworkAddress&, const NetworkAddress&) = default;
};

inline constexpr NetworkAddress NetworkAddress::globalBroadcast{NetworkAddress::broadcastNetwork,
                                                                {}};

}  // namespace delver

template <>
struct std::hash<delver::NetworkAddress> {
    std::size_t operator()(const delver::NetworkAddress& a) const noexcept {
        std::size_t seed = 0;
        delver::hashCombine(seed, a.network);
        delver::hashCombine(seed, a.mac.size());
        for (auto byte : a.mac)
            delver::hashCombine(seed, byte);
        return seed;
    }
};
