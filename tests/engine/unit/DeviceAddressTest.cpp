/*
 * Checks how DeviceAddress prints, compares and hashes, and that DiscoveredDevice compares every
 * field. local and routed build addresses with and without a network behind the IP endpoint, and
 * the tests show that the network, when present, takes part in text, equality and hashing alike.
 */
#include <gtest/gtest.h>

#include <unordered_map>
#include <unordered_set>

#include "engine/DeviceAddress.h"
#include "engine/DiscoveredDevice.h"

namespace delver {
namespace {

// Hosts as 32-bit numbers, first octet most significant, as the names spell them.
constexpr std::uint32_t host10_0_0_1 = 0x0A000001;
constexpr std::uint32_t host192_168_1_10 = 0xC0A8010A;

DeviceAddress local(std::uint32_t address, std::uint16_t port) {
    return DeviceAddress{IPEndpoint{address, port}, std::nullopt};
}

DeviceAddress routed(std::uint32_t address, std::uint16_t port, NetworkAddress network) {
    return DeviceAddress{IPEndpoint{address, port}, std::move(network)};
}

struct TextCase {
    DeviceAddress address;
    std::string text;
};

TEST(DeviceAddressTest, Text) {
    // Port 47808 is left out of the text and other ports appended; a one-octet MAC prints in
    // decimal (0x11 as 17), a two-octet MAC in hex, a six-octet MAC as IPv4 address and port, and
    // an empty MAC leaves nothing after the colon.
    const std::vector<TextCase> cases{
        {local(host192_168_1_10, 47808), "192.168.1.10"},
        {local(host192_168_1_10, 47809), "192.168.1.10:47809"},
        // Behind a router: " › " (U+203A between blanks) and the network's text.
        {routed(host10_0_0_1, 47808, {5, {0x11}}), "10.0.0.1 \xE2\x80\xBA 5:17"},
        {routed(host10_0_0_1, 47810, {2001, {0x0A, 0x1B}}),
         "10.0.0.1:47810 \xE2\x80\xBA 2001:0A1B"},
        {routed(host10_0_0_1, 47808, {7, {0xC0, 0xA8, 0x01, 0x0A, 0xBA, 0xC1}}),
         "10.0.0.1 \xE2\x80\xBA 7:192.168.1.10:47809"},
        {routed(host10_0_0_1, 47808, {9, {}}), "10.0.0.1 \xE2\x80\xBA 9:"},
    };
    // Each case compares the whole string, separator bytes included.
    for (const auto& entry : cases) {
        EXPECT_EQ(entry.address.description(), entry.text);
    }
}

// The pairs differ in one part each: network presence, MAC, network number or port, and each
// difference alone breaks equality.
TEST(DeviceAddressTest, EqualityTellsRoutedFromLocal) {
    const DeviceAddress local{{host10_0_0_1, 47808}, std::nullopt};
    const DeviceAddress routed{{host10_0_0_1, 47808}, NetworkAddress{5, {0x11}}};
    const DeviceAddress otherMac{{host10_0_0_1, 47808}, NetworkAddress{5, {0x12}}};
    const DeviceAddress otherNetwork{{host10_0_0_1, 47808}, NetworkAddress{6, {0x11}}};
    const DeviceAddress otherPort{{host10_0_0_1, 47809}, std::nullopt};
    EXPECT_EQ(local, (DeviceAddress{{host10_0_0_1, 47808}, std::nullopt}));
    EXPECT_EQ(routed, (DeviceAddress{{host10_0_0_1, 47808}, NetworkAddress{5, {0x11}}}));
    EXPECT_NE(local, routed);
    EXPECT_NE(routed, otherMac);
    EXPECT_NE(routed, otherNetwork);
    EXPECT_NE(local, otherPort);
}

TEST(DeviceAddressTest, KeysAHashTable) {
    // Two devices behind one router, the router itself and the same host on another port are four
    // keys; an equal address finds its entry.
    std::unordered_map<DeviceAddress, int> queue;
    // Four distinct keys, each insert adds an entry; the same host and port with and without a
    // network must not collide.
    queue[{{host10_0_0_1, 47808}, std::nullopt}] = 1;
    queue[{{host10_0_0_1, 47808}, NetworkAddress{5, {0x11}}}] = 2;
    queue[{{host10_0_0_1, 47808}, NetworkAddress{5, {0x12}}}] = 3;
    queue[{{host10_0_0_1, 47809}, std::nullopt}] = 4;
    EXPECT_EQ(queue.size(), 4u);
    // operator[] on an equal key returns the stored value rather than adding a fresh one, which
    // the size check above would otherwise miss.
    EXPECT_EQ((queue[{{host10_0_0_1, 47808}, NetworkAddress{5, {0x12}}}]), 3);
    EXPECT_EQ((queue[{{host10_0_0_1, 47808}, std::nullopt}]), 1);

    // Equal addresses must hash alike for unordered_map to find them.
    const std::hash<DeviceAddress> hash;
    EXPECT_EQ(hash({{host10_0_0_1, 47808}, NetworkAddress{5, {0x11}}}),
              hash({{host10_0_0_1, 47808}, NetworkAddress{5, {0x11}}}));
    // The network's presence is hashed: an empty MAC on network 0 is not the local address.
    EXPECT_NE(hash({{host10_0_0_1, 47808}, std::nullopt}),
              hash({{host10_0_0_1, 47808}, NetworkAddress{0, {}}}));
}

// Each copy changes exactly one field of device, so every field is shown to take part in equality.
TEST(DiscoveredDeviceTest, EqualOnlyWhenEveryFieldIs) {
    const DiscoveredDevice device{1234, {{host192_168_1_10, 47808}, std::nullopt}, 1476, 3, 260};
    EXPECT_EQ(device,
              (DiscoveredDevice{1234, {{host192_168_1_10, 47808}, std::nullopt}, 1476, 3, 260}));
    auto vendor = device;
    vendor.vendorID = 261;
    auto apdu = device;
    apdu.maxAPDU = 480;
    auto routed = device;
    routed.address.network = NetworkAddress{5, {0x11}};
    auto segmentation = device;
    segmentation.segmentation = 0;
    auto instance = device;
    instance.instance = 1235;
    // Any single changed field, the address's network included, must make the devices unequal.
    for (const auto& other : {vendor, apdu, routed, segmentation, instance}) {
        EXPECT_NE(device, other);
    }
}

}  // namespace
}  // namespace delver
