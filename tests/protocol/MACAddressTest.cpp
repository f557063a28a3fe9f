#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "protocol/Bytes.h"
#include "protocol/MACAddress.h"
#include "protocol/NetworkAddress.h"

namespace delver {
namespace {

// Octets 1, 2, 3, … so that every position differs from its neighbours; none is 00 or FF.
Bytes counting(std::size_t length) {
    Bytes octets(length);
    for (std::size_t i = 0; i < length; ++i)
        octets[i] = static_cast<std::uint8_t>(i % 250 + 1);
    return octets;
}

// MS/TP, BACnet/IP, the last inline length, the first on the heap, the longest the NPDU carries.
const std::vector<std::size_t> lengths{0, 1, 6, 17, 18, 19, 255};

TEST(MACAddressTest, HoldsItsOctetsAtEveryLength) {
    for (const std::size_t length : lengths) {
        SCOPED_TRACE(length);
        const Bytes octets = counting(length);
        const MACAddress mac(octets);
        EXPECT_EQ(mac.size(), length);
        EXPECT_EQ(mac.empty(), length == 0);
        EXPECT_EQ(Bytes(mac.begin(), mac.end()), octets);
        const ByteView view = mac;
        EXPECT_EQ(view.size(), length);
        for (std::size_t i = 0; i < length; ++i)
            EXPECT_EQ(mac[i], octets[i]);
    }
}

TEST(MACAddressTest, CopiesAndMovesAreValuesOfTheirOwn) {
    for (const std::size_t length : lengths) {
        SCOPED_TRACE(length);
        const Bytes octets = counting(length);
        MACAddress original(octets);
        const MACAddress copy(original);
        EXPECT_EQ(copy, original);
        MACAddress assigned{0x99};
        assigned = original;
        EXPECT_EQ(assigned, original);

        // A copy keeps its octets when the original becomes another MAC or goes away.
        original = MACAddress{0x42};
        EXPECT_EQ(Bytes(copy.begin(), copy.end()), octets);
        EXPECT_EQ(Bytes(assigned.begin(), assigned.end()), octets);
        EXPECT_EQ(original, (MACAddress{0x42}));

        MACAddress source(octets);
        MACAddress moved(std::move(source));
        EXPECT_EQ(Bytes(moved.begin(), moved.end()), octets);
        MACAddress moveAssigned{0x01, 0x02};
        moveAssigned = std::move(moved);
        EXPECT_EQ(Bytes(moveAssigned.begin(), moveAssigned.end()), octets);

        auto& self = moveAssigned;
        moveAssigned = self;
        EXPECT_EQ(Bytes(moveAssigned.begin(), moveAssigned.end()), octets);
    }
}

TEST(MACAddressTest, EqualityAndOrderGoOctetByOctet) {
    for (const std::size_t length : lengths) {
        SCOPED_TRACE(length);
        const MACAddress mac(counting(length));
        EXPECT_EQ(mac, MACAddress(counting(length)));
        // One octet more: never equal, and after the MAC it begins with.
        const MACAddress longer(counting(length + 1));
        EXPECT_NE(mac, longer);
        EXPECT_LT(mac, longer);
        if (length == 0)
            continue;
        Bytes lastChanged = counting(length);
        lastChanged.back() = 0xFF;
        EXPECT_NE(mac, MACAddress(lastChanged));
        EXPECT_LT(mac, MACAddress(lastChanged));
        Bytes firstChanged = counting(length);
        firstChanged.front() = 0x00;
        EXPECT_GT(mac, MACAddress(firstChanged));
    }
    EXPECT_EQ(MACAddress{}, MACAddress(Bytes{}));
    EXPECT_EQ((MACAddress{0x0A, 0x1B}), MACAddress(Bytes{0x0A, 0x1B}));
}

// As a network address, the key of the engine's per-device queues: each length finds its own
// entry, and a copy finds the same one.
TEST(MACAddressTest, KeysANetworkAddressAtEveryLength) {
    std::unordered_map<NetworkAddress, std::size_t> entries;
    for (const std::size_t length : lengths)
        entries[NetworkAddress{5, counting(length)}] = length;
    EXPECT_EQ(entries.size(), lengths.size());
    for (const std::size_t length : lengths) {
        SCOPED_TRACE(length);
        const NetworkAddress key{5, counting(length)};
        const NetworkAddress copy = key;
        EXPECT_EQ(std::hash<NetworkAddress>{}(copy), std::hash<NetworkAddress>{}(key));
        ASSERT_EQ(entries.count(copy), 1u);
        EXPECT_EQ(entries.at(copy), length);
    }
}

}  // namespace
}  // namespace delver
