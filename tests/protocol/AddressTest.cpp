/*
 * Table-driven checks of IPEndpoint (parsing text with a default port, text output, the six-byte
 * form, equality and hashing) and of NetworkAddress (description text, the global broadcast
 * constant, equality and hashing).
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "protocol/IPEndpoint.h"
#include "protocol/NetworkAddress.h"

namespace delver {
namespace {

// One parse input and its expected result; nullopt means the text must be rejected.
struct EndpointCase {
    std::string text;
    std::optional<IPEndpoint> endpoint;
};

TEST(IPEndpointTest, Parses) {
    // Surrounding whitespace is trimmed but inner whitespace is not. The port may be decimal or
    // hex, with or without 0x (BAC2 is 47810). Octets take up to three digits, leading zeros
    // included, but four digits are rejected. An empty port and port 0 are rejected.
    const std::vector<EndpointCase> cases{
        {"192.168.1.10", IPEndpoint{0xC0A8010A, 47808}},
        {" 10.0.0.1:47809\t", IPEndpoint{0x0A000001, 47809}},
        {"10.0.0.1:BAC2", IPEndpoint{0x0A000001, 47810}},
        {"10.0.0.1:0xBAC3", IPEndpoint{0x0A000001, 47811}},
        {"010.000.000.001", IPEndpoint{0x0A000001, 47808}},
        {"255.255.255.255:65535", IPEndpoint{0xFFFFFFFF, 65535}},
        {"0.0.0.0", IPEndpoint{0, 47808}},
        {"10.0.0.1:", std::nullopt},
        {"10.0.0.1:0", std::nullopt},
        {"10.0.0.1:65536", std::nullopt},
        {"10.0.0.256", std::nullopt},
        {"10.0.1", std::nullopt},
        {"10.0.0.0.1", std::nullopt},
        {"10..0.1", std::nullopt},
        {"10.0.0.0001", std::nullopt},
        {"10.0.0.1::47808", std::nullopt},
        {"10.0.0.1:47808:1", std::nullopt},
        {"10.0.0.-1", std::nullopt},
        {"10.0.0. 1", std::nullopt},
        {"a.b.c.d", std::nullopt},
        {":47808", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IPEndpoint::parse(c.text, 47808), c.endpoint) << '"' << c.text << '"';
    }
    // The second argument is the port used when the text names none.
    EXPECT_EQ(IPEndpoint::parse("10.0.0.1", 1234), (IPEndpoint{0x0A000001, 1234}));
}

// description leaves out :47808 and prints any other port, even port 1.
TEST(IPEndpointTest, TextLeavesOutTheStandardPort) {
    EXPECT_EQ(IPEndpoint::addressText(0xC0A8010A), "192.168.1.10");
    EXPECT_EQ(IPEndpoint::addressText(0), "0.0.0.0");
    EXPECT_EQ(IPEndpoint::addressText(0xFF00FF01), "255.0.255.1");
    EXPECT_EQ((IPEndpoint{0x0A000001, 47808}.description()), "10.0.0.1");
    EXPECT_EQ((IPEndpoint{0x0A000001, 1}.description()), "10.0.0.1:1");
    EXPECT_EQ((IPEndpoint{0xC0A8010A, 47809}.description()), "192.168.1.10:47809");
}

// The four address bytes come first, then the port, both big-endian: BA C0 is 47808 and BA C1 is
// 47809. fromMacBytes rejects any length other than six, the empty one included.
TEST(IPEndpointTest, SixByteForm) {
    const IPEndpoint endpoint{0xC0A8010A, 47808};
    const std::array<std::uint8_t, 6> expected{0xC0, 0xA8, 0x01, 0x0A, 0xBA, 0xC0};
    EXPECT_EQ(endpoint.macBytes(), expected);
    const Bytes wire{0x0A, 0x00, 0x00, 0x07, 0xBA, 0xC1};
    EXPECT_EQ(IPEndpoint::fromMacBytes(wire), (IPEndpoint{0x0A000007, 47809}));
    EXPECT_EQ(IPEndpoint::fromMacBytes(Bytes{1, 2, 3, 4, 5}), std::nullopt);
    EXPECT_EQ(IPEndpoint::fromMacBytes(Bytes{1, 2, 3, 4, 5, 6, 7}), std::nullopt);
    EXPECT_EQ(IPEndpoint::fromMacBytes(Bytes{}), std::nullopt);
}

// Four endpoints are inserted, but the first and last are equal, so 3 remain.
TEST(IPEndpointTest, EqualityAndHashCoverBothFields) {
    const std::unordered_set<IPEndpoint> set{
        {0x0A000001, 47808}, {0x0A000001, 47809}, {0x0A000002, 47808}, {0x0A000001, 47808}};
    EXPECT_EQ(set.size(), 3u);
    EXPECT_EQ(std::hash<IPEndpoint>{}({1, 2}), std::hash<IPEndpoint>{}({1, 2}));
}

struct NetworkTextCase {
    NetworkAddress address;
    std::string text;
};

// The network number comes before a colon. A six-byte MAC is shown as an endpoint with the
// standard port left out, one byte in decimal, other lengths as two uppercase hex digits per byte,
// and an empty MAC as nothing.
TEST(NetworkAddressTest, Description) {
    const std::vector<NetworkTextCase> cases{
        {{5, {0xC0, 0xA8, 0x01, 0x0A, 0xBA, 0xC0}}, "5:192.168.1.10"},
        {{5, {0x0A, 0x00, 0x00, 0x07, 0xBA, 0xC1}}, "5:10.0.0.7:47809"},
        {{2001, {0x11}}, "2001:17"},
        {{2001, {0xFF}}, "2001:255"},
        {{7, {0x0A, 0x1B}}, "7:0A1B"},
        {{7, {0x0A, 0x1B, 0x2C}}, "7:0A1B2C"},
        {{7, {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06}}, "7:00010203040506"},
        {{9, {}}, "9:"},
        {{65535, {}}, "65535:"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.address.description(), c.text);
    }
}

// The constant must equal network 65535 with an empty MAC and hash like it, so lookups in hashed
// containers find either form.
TEST(NetworkAddressTest, GlobalBroadcast) {
    const NetworkAddress plain{65535, {}};
    EXPECT_EQ(NetworkAddress::globalBroadcast, plain);
    EXPECT_EQ(std::hash<NetworkAddress>{}(NetworkAddress::globalBroadcast),
              std::hash<NetworkAddress>{}(plain));
}

// Six addresses go in and {5, {0x01}} is repeated, so 5 remain. A trailing zero byte makes a
// different MAC.
TEST(NetworkAddressTest, EqualityAndHashCoverNetworkAndMac) {
    const std::unordered_set<NetworkAddress> set{{5, {0x01}}, {5, {0x01, 0x00}}, {6, {0x01}},
                                                 {5, {}},     {5, {0x02}},       {5, {0x01}}};
    EXPECT_EQ(set.size(), 5u);
    EXPECT_NE((NetworkAddress{5, {0x01}}), (NetworkAddress{5, {0x01, 0x00}}));
}

}  // namespace
}  // namespace delver
