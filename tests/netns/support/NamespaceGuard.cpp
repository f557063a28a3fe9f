/*
 * Decides whether this process's network namespace was made for the tests. currentInterfaces
 * merges the getifaddrs entries of each interface name into one InterfaceState. namespaceProblem
 * judges the up, non-loopback interfaces against the lab network. currentNamespaceProblem first
 * refuses process 1's namespace and an interface list that cannot be read, then applies
 * namespaceProblem.
 */
#include "tests/netns/support/NamespaceGuard.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/stat.h>

#include <algorithm>

namespace delver::netns {

namespace {

std::string dotted(std::uint32_t address) {
    return std::to_string(address >> 24) + "." + std::to_string((address >> 16) & 0xFF) + "." +
           std::to_string((address >> 8) & 0xFF) + "." + std::to_string(address & 0xFF);
}

bool onLab(std::uint32_t address) {
    // For example, 0xC61200FF masks to 0xC6120000 and is on the lab, while 0xFFFFFFFF masks to
    // 0xFFFFFF00 and is not.
    return (address & labNetmask) == labNetwork;
}

// getifaddrs reports one entry per address, so the same name comes several times; this finds that
// name's entry or appends a new one. The reference is only valid until the next append, and each
// is used before the next call.
InterfaceState& entryFor(std::vector<InterfaceState>& list, const std::string& name) {
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const InterfaceState& state) { return state.name == name; });
    if (it != list.end()) {
        return *it;
    }
    InterfaceState state;
    state.name = name;
    list.push_back(state);
    return list.back();
}

std::uint32_t hostOrder(const sockaddr* address) {
    // The caller must pass an AF_INET address.
    return ntohl(reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr);
}

// True when this process is known to share the network namespace of process 1 (the machine's
// own); unknown (no permission to look) counts as not shared, the interfaces decide then.
bool sharesInitialNamespace() {
    struct stat own {};
    struct stat initial {};
    if (stat("/proc/self/ns/net", &own) != 0 || stat("/proc/1/ns/net", &initial) != 0) {
        return false;
    }
    // The same device and inode behind both ns links means the same namespace.
    return own.st_dev == initial.st_dev && own.st_ino == initial.st_ino;
}

}  // namespace

std::optional<std::string> namespaceProblem(const std::vector<InterfaceState>& interfaces) {
    for (const auto& state : interfaces) {
        // Down and loopback interfaces pass whatever addresses they carry.
        if (!state.up || state.loopback) {
            continue;
        }
        for (std::uint32_t address : state.ipv4) {
            if (!onLab(address)) {
                // Only the first offending address is reported.
                return "interface " + state.name + " is up with address " + dotted(address) +
                       ", outside the test lab 198.18.0.0/24";
            }
        }
        for (std::uint32_t address : state.ipv4Broadcast) {
            if (!onLab(address)) {
                return "interface " + state.name + " is up with broadcast address " +
                       dotted(address) + ", outside the test lab 198.18.0.0/24";
            }
        }
        // An up point-to-point interface without addresses passes, because its broadcast flag is
        // false.
        if (state.broadcast && state.ipv4.empty()) {
            return "interface " + state.name + " is up and broadcast-capable without a lab address";
        }
    }
    return std::nullopt;
}

std::vector<InterfaceState> currentInterfaces() {
    std::vector<InterfaceState> list;
    ifaddrs* head = nullptr;
    if (getifaddrs(&head) != 0) {
        // A failed listing yields an empty list, which namespaceProblem accepts;
        // currentNamespaceProblem probes getifaddrs separately for that reason.
        return list;
    }
    for (const ifaddrs* entry = head; entry != nullptr; entry = entry->ifa_next) {
        auto& state = entryFor(list, entry->ifa_name);
        // Flags are ORed across all entries of a name, so any single entry can mark the interface
        // up, loopback or broadcast.
        state.up = state.up || (entry->ifa_flags & IFF_UP) != 0;
        state.loopback = state.loopback || (entry->ifa_flags & IFF_LOOPBACK) != 0;
        state.broadcast = state.broadcast || (entry->ifa_flags & IFF_BROADCAST) != 0;
        if (entry->ifa_addr != nullptr && entry->ifa_addr->sa_family == AF_INET) {
            state.ipv4.push_back(hostOrder(entry->ifa_addr));
            // The broadcast address is taken only from entries flagged IFF_BROADCAST.
            if ((entry->ifa_flags & IFF_BROADCAST) != 0 && entry->ifa_broadaddr != nullptr) {
                state.ipv4Broadcast.push_back(hostOrder(entry->ifa_broadaddr));
            }
        }
    }
    freeifaddrs(head);
    return list;
}

std::optional<std::string> currentNamespaceProblem() {
    if (sharesInitialNamespace()) {
        return std::string("this is the machine's own network namespace");
    }
    ifaddrs* probe = nullptr;
    // The probe catches a listing failure that currentInterfaces would hide as an empty,
    // acceptable list.
    if (getifaddrs(&probe) != 0) {
        return std::string("the network interfaces cannot be listed");
    }
    freeifaddrs(probe);
    return namespaceProblem(currentInterfaces());
}

}  // namespace delver::netns
