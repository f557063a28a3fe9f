/*
 * Builds this machine's list of up IPv4 broadcast interfaces from the linked list that getifaddrs
 * returns. all() fetches that list, passes it to fromAddressList and frees it afterwards.
 * fromAddressList walks the entries in the system's order, keeps only those that listed() accepts,
 * turns both addresses into host order and drops exact repeats.
 */
#include "link/NetworkInterface.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <algorithm>

namespace delver {

namespace {

std::uint32_t hostOrder(const sockaddr* address) {
    return ntohl(reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr);
}

bool listed(const ifaddrs& entry) {
    const auto flags = entry.ifa_flags;
    // Interfaces that are down, cannot broadcast, or are loopback are never listed.
    if ((flags & IFF_UP) == 0 || (flags & IFF_BROADCAST) == 0 || (flags & IFF_LOOPBACK) != 0) {
        return false;
    }
    if (entry.ifa_addr == nullptr || entry.ifa_addr->sa_family != AF_INET) {
        return false;
    }
    // With IFF_BROADCAST set, ifa_broadaddr is the broadcast address.
    return entry.ifa_broadaddr != nullptr && hostOrder(entry.ifa_addr) != 0;
}

}  // namespace

std::vector<NetworkInterface> NetworkInterface::fromAddressList(const ifaddrs* head) {
    std::vector<NetworkInterface> result;
    for (const ifaddrs* entry = head; entry != nullptr; entry = entry->ifa_next) {
        if (!listed(*entry)) {
            continue;
        }
        NetworkInterface interface {
            entry->ifa_name != nullptr ? entry->ifa_name : "", hostOrder(entry->ifa_addr),
                hostOrder(entry->ifa_broadaddr)
        };
        // A repeat here means the same name, address and broadcast, so one interface that carries
        // two addresses still gives two entries.
        if (std::find(result.begin(), result.end(), interface) == result.end()) {
            result.push_back(std::move(interface));
        }
    }
    return result;
}

std::vector<NetworkInterface> NetworkInterface::all() {
    ifaddrs* head = nullptr;
    // If listing fails, the result is empty and there is nothing to free.
    if (getifaddrs(&head) != 0) {
        return {};
    }
    auto result = fromAddressList(head);
    freeifaddrs(head);
    return result;
}

}  // namespace delver
