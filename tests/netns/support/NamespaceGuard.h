#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace delver::netns {

// The test lab's network: 198.18.0.0/24, broadcast 198.18.0.255.
inline constexpr std::uint32_t labNetwork = 0xC6120000;
inline constexpr std::uint32_t labNetmask = 0xFFFFFF00;

// What the guard needs to know of one interface (addresses in host order).
struct InterfaceState {
    std::string name;
    bool up = false;
    bool loopback = false;
    bool broadcast = false;
    std::vector<std::uint32_t> ipv4;
    std::vector<std::uint32_t> ipv4Broadcast;
};

// Why sockets must not be opened with these interfaces, or nothing when they are those of a
// namespace made for the tests: only loopback, or interfaces on the lab network. An up interface
// with any other IPv4 address, or an up broadcast interface without one, leads outside.
std::optional<std::string> namespaceProblem(const std::vector<InterfaceState>& interfaces);

// This process's interfaces, from getifaddrs.
std::vector<InterfaceState> currentInterfaces();

// The guard for this process: the machine's own namespace (when the system lets us tell) or
// interfaces that lead outside.
std::optional<std::string> currentNamespaceProblem();

}  // namespace delver::netns
