#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "protocol/Hashing.h"

struct ifaddrs;

namespace delver {

// An up, broadcast-capable, non-loopback IPv4 interface of this machine. Addresses are in host
// order, first octet in the top byte (as in IPEndpoint).
struct NetworkInterface {
    std::string name;
    std::uint32_t address = 0;
    std::uint32_t broadcast = 0;

    // The current list, read anew at each call, in the system's order without repeats; the first
    // is the address taken as this machine's primary one. Empty when the system cannot list them.
    static std::vector<NetworkInterface> all();

    // The same walk over a list as getifaddrs gives it.
    static std::vector<NetworkInterface> fromAddressList(const ifaddrs* head);

    friend bool operator==(const NetworkInterface&, const NetworkInterface&) = default;
};

}  // namespace delver

template <>
struct std::hash<delver::NetworkInterface> {
    std::size_t operator()(const delver::NetworkInterface& interface) const noexcept {
        std::size_t seed = 0;
        delver::hashCombine(seed, interface.name);
        delver::hashCombine(seed, interface.address);
        delver::hashCombine(seed, interface.broadcast);
        return seed;
    }
};
