#include <gtest/gtest.h>

#include "engine/OutgoingDatagrams.h"
#include "tests/protocol/HexBytes.h"

namespace delver {
namespace {

using test::hex;

const DeviceAddress local{IPEndpoint{0xC0A8010A, 47808}, std::nullopt};
const DeviceAddress routed{IPEndpoint{0xC0A8010A, 47808}, NetworkAddress{5, {0x11}}};

// ReadProperty of analog-input 1, present-value: [0] object 00000001, [1] property 85.
const Bytes readPresentValue = hex("0C 00 00 00 01 19 55");

TEST(OutgoingDatagramsTest, ConfirmedRequestToLocalDevice) {
    // BVLL unicast, length 17 | NPDU v1, expecting reply | confirmed request, segmented response
    // accepted, max segments > 64, max APDU 1476 | invoke 7 | ReadProperty | data.
    EXPECT_EQ(OutgoingDatagrams::confirmedRequest(local, 7, 12, readPresentValue),
              hex("81 0A 00 11  01 04  02 75 07 0C  0C 00 00 00 01 19 55"));
}

TEST(OutgoingDatagramsTest, ConfirmedRequestToRoutedDeviceCarriesDestination) {
    // NPDU control 0x24: destination present, expecting reply; DNET 5, DLEN 1, DADR 11, hop 255.
    EXPECT_EQ(OutgoingDatagrams::confirmedRequest(routed, 0xFF, 12, readPresentValue),
              hex("81 0A 00 16  01 24 00 05 01 11 FF  02 75 FF 0C  0C 00 00 00 01 19 55"));
}

TEST(OutgoingDatagramsTest, SegmentACKs) {
    struct Case {
        DeviceAddress device;
        std::uint8_t sequence;
        std::uint8_t window;
        bool negative;
        Bytes expected;
    };
    const Case cases[] = {
        // Segment-ACK PDU 0x40 (client, positive) | invoke 7 | sequence | actual window.
        {local, 4, 4, false, hex("81 0A 00 0A  01 00  40 07 04 04")},
        // 0x42: negative-ACK bit.
        {local, 1, 4, true, hex("81 0A 00 0A  01 00  42 07 01 04")},
        {local, 255, 127, false, hex("81 0A 00 0A  01 00  40 07 FF 7F")},
        // No reply expected, but the router's destination is there.
        {routed, 0, 1, false, hex("81 0A 00 0F  01 20 00 05 01 11 FF  40 07 00 01")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OutgoingDatagrams::segmentACK(c.device, 7, c.sequence, c.window, c.negative),
                  c.expected)
            << int(c.sequence);
    }
}

TEST(OutgoingDatagramsTest, NotificationACK) {
    // Simple-ACK 0x20 | invoke 0x2A | service 1 (ConfirmedCOVNotification).
    EXPECT_EQ(OutgoingDatagrams::notificationACK(std::nullopt, 0x2A),
              hex("81 0A 00 09  01 00  20 2A 01"));
    EXPECT_EQ(OutgoingDatagrams::notificationACK(NetworkAddress{5, {0x11}}, 0x2A),
              hex("81 0A 00 0E  01 20 00 05 01 11 FF  20 2A 01"));
}

TEST(OutgoingDatagramsTest, WhoIs) {
    // Global broadcast destination: DNET FFFF, DLEN 0, hop 255 | unconfirmed 0x10, Who-Is 8.
    EXPECT_EQ(OutgoingDatagrams::whoIs({}, true), hex("81 0B 00 0C  01 20 FF FF 00 FF  10 08"));
    // Directed, with [0] low 5 and [1] high 10.
    EXPECT_EQ(OutgoingDatagrams::whoIs(hex("09 05 19 0A"), false),
              hex("81 0A 00 10  01 20 FF FF 00 FF  10 08  09 05 19 0A"));
}

}  // namespace
}  // namespace delver
