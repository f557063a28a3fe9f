/*
 * Tests NetworkInterface::fromAddressList, the filter that turns a getifaddrs-style linked list
 * into the interfaces used for broadcasting, without touching the real system. AddressList builds
 * that list in memory: it chains ifaddrs entries and points them at sockaddr records it owns. The
 * tests check which entries survive and in what order, and that NetworkInterface compares and
 * hashes over all its fields.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <deque>
#include <unordered_set>

#include "link/NetworkInterface.h"

namespace delver {
namespace {

// Builds a list in the shape getifaddrs gives, entry by entry.
class AddressList {
  public:
    // Addresses are given in host order and stored in network order by inet. An empty broadcast
    // leaves ifa_broadaddr null, because emplace_back value-initializes the entry.
    AddressList& ipv4(const char* name, unsigned flags, std::uint32_t address,
                      std::optional<std::uint32_t> broadcast) {
        auto& entry = add(name, flags);
        entry.ifa_addr = inet(address);
        if (broadcast) {
            entry.ifa_broadaddr = inet(*broadcast);
        }
        return *this;
    }
    // Only the family is set, which is enough for the entry to be told apart as not IPv4.
    AddressList& ipv6(const char* name, unsigned flags) {
        auto& entry = add(name, flags);
        auto& address = v6_.emplace_back();
        address.sin6_family = AF_INET6;
        entry.ifa_addr = reinterpret_cast<sockaddr*>(&address);
        return *this;
    }
    // The entry keeps a null ifa_addr, which the filter has to skip.
    AddressList& withoutAddress(const char* name, unsigned flags) {
        add(name, flags);
        return *this;
    }
    // A null head stands for an empty list.
    const ifaddrs* head() const { return entries_.empty() ? nullptr : &entries_.front(); }

  private:
    // Each new entry is linked from the one before it, and the last entry's ifa_next stays null,
    // which ends the list. The const_cast only fits ifa_name's type; the name is never written
    // through it.
    ifaddrs& add(const char* name, unsigned flags) {
        auto& entry = entries_.emplace_back();
        entry.ifa_name = const_cast<char*>(name);
        entry.ifa_flags = flags;
        if (entries_.size() > 1) {
            entries_[entries_.size() - 2].ifa_next = &entry;
        }
        return entry;
    }
    sockaddr* inet(std::uint32_t address) {
        auto& result = v4_.emplace_back();
        result.sin_family = AF_INET;
        result.sin_addr.s_addr = htonl(address);
        return reinterpret_cast<sockaddr*>(&result);
    }

    // Deques keep the addresses of earlier elements when growing.
    std::deque<ifaddrs> entries_;
    std::deque<sockaddr_in> v4_;
    std::deque<sockaddr_in6> v6_;
};

constexpr unsigned upBroadcast = IFF_UP | IFF_BROADCAST;

// Three of the eleven entries survive, in list order. An exact repeat of an earlier entry is
// dropped, while a second address on eth0 is kept at its own place.
TEST(NetworkInterfaceListTest, ListsOnlyUpBroadcastIPv4InterfacesOnce) {
    AddressList list;
    list.ipv4("lo", IFF_UP | IFF_LOOPBACK, 0x7F000001, std::nullopt)
        .withoutAddress("eth0", upBroadcast)                               // the link-layer entry
        .ipv4("eth0", upBroadcast, 0xC0A8010A, 0xC0A801FF)                 // listed first
        .ipv6("eth0", upBroadcast)                                         // not IPv4
        .ipv4("eth1", IFF_BROADCAST, 0x0A000005, 0x0A0000FF)               // down
        .ipv4("tun0", IFF_UP | IFF_POINTOPOINT, 0x0A080001, std::nullopt)  // no broadcast flag
        .ipv4("eth2", upBroadcast, 0x00000000, 0x000000FF)                 // address 0.0.0.0
        .ipv4("eth3", upBroadcast, 0xAC100001, std::nullopt)               // no broadcast address
        .ipv4("lo2", upBroadcast | IFF_LOOPBACK, 0x7F000002, 0x7FFFFFFF)   // loopback
        .ipv4("wlan0", upBroadcast, 0x0A010203, 0x0A01FFFF)
        .ipv4("eth0", upBroadcast, 0xC0A8010A, 0xC0A801FF)   // reported twice: listed once
        .ipv4("eth0", upBroadcast, 0xC0A8020A, 0xC0A802FF);  // a second address: listed
    const std::vector<NetworkInterface> expected{
        {"eth0", 0xC0A8010A, 0xC0A801FF},
        {"wlan0", 0x0A010203, 0x0A01FFFF},
        {"eth0", 0xC0A8020A, 0xC0A802FF},
    };
    EXPECT_EQ(NetworkInterface::fromAddressList(list.head()), expected);
}

TEST(NetworkInterfaceListTest, TakesTheBroadcastAddressAsItIs) {
    AddressList list;
    // The broadcast address equals the interface address and is still taken as given, with no
    // check against the address.
    list.ipv4("odd0", upBroadcast, 0x0A000001, 0x0A000001);
    const std::vector<NetworkInterface> expected{{"odd0", 0x0A000001, 0x0A000001}};
    EXPECT_EQ(NetworkInterface::fromAddressList(list.head()), expected);
}

TEST(NetworkInterfaceListTest, EmptyListGivesNothing) {
    // A null head gives an empty result.
    EXPECT_TRUE(NetworkInterface::fromAddressList(nullptr).empty());
}

TEST(NetworkInterfaceListTest, EqualAndHashedOverAllFields) {
    const NetworkInterface a{"eth0", 0xC0A8010A, 0xC0A801FF};
    // Five values go in, one of them equal to a, and each of the other three differs from a in
    // exactly one field. A size of 4 shows that equality and the hash use the name, the address
    // and the broadcast address.
    std::unordered_set<NetworkInterface> set{a,
                                             {"eth1", 0xC0A8010A, 0xC0A801FF},
                                             {"eth0", 0xC0A8010B, 0xC0A801FF},
                                             {"eth0", 0xC0A8010A, 0xFFFFFFFF},
                                             {"eth0", 0xC0A8010A, 0xC0A801FF}};
    EXPECT_EQ(set.size(), 4u);
    EXPECT_EQ(set.count(a), 1u);
}

}  // namespace
}  // namespace delver
