#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "protocol/Bytes.h"
#include "tests/netns/support/PeerDevice.h"
#include "tests/netns/support/PlainSocket.h"

// The simulated device answers what the engine will ask, seen with hand-made datagrams from a
// plain socket in another namespace of the lab.
namespace delver::netns {
namespace {

class PeerDeviceTest : public testing::Test {
  protected:
    void SetUp() override {
        DELVER_REQUIRE_PEER();
        lab_ = Lab::fromEnvironment();
        ASSERT_TRUE(lab_) << "run through scripts/netns-lab.sh run";
        PeerOptions options;
        options.instance = 4711;
        peer_.emplace(*lab_, options);
        ASSERT_TRUE(socket_.bind(0, 47808, false));
    }

    // Sends a request and gives the peer's answer.
    std::optional<Bytes> ask(const Bytes& request) {
        EXPECT_TRUE(socket_.send(request, peer_->endpoint()));
        auto answer = socket_.receiveFrom(peer_->endpoint(), std::chrono::seconds(3));
        return answer ? std::optional<Bytes>(answer->bytes) : std::nullopt;
    }

    std::optional<Lab> lab_;
    std::optional<PeerDevice> peer_;
    PlainSocket socket_;
};

// I-Am of device 4711 as the peer broadcasts it.
const Bytes iAm4711{
    0x81, 0x0B, 0x00, 0x15,        // BVLL: original-broadcast-NPDU, 21 bytes
    0x01, 0x00,                    // NPDU: version 1, no addresses, no reply expected
    0x10, 0x00,                    // unconfirmed request, i-Am
    0xC4, 0x02, 0x00, 0x12, 0x67,  // object identifier: device (8) × 2^22 + 4711
    0x22, 0x05, 0xC4,              // unsigned 1476: maximum APDU
    0x91, 0x03,                    // enumerated 3: no segmentation
    0x22, 0x03, 0xE7,              // unsigned 999: vendor identifier
};

TEST_F(PeerDeviceTest, AnswersABroadcastWhoIsWithIAm) {
    const Bytes whoIs{
        0x81, 0x0B, 0x00, 0x0C,              // BVLL: original-broadcast-NPDU, 12 bytes
        0x01, 0x20, 0xFF, 0xFF, 0x00, 0xFF,  // NPDU: to network 65535 (global), hop count 255
        0x10, 0x08,                          // unconfirmed request, who-Is, no limits
    };
    ASSERT_TRUE(socket_.send(whoIs, {Lab::broadcast, 47808}));
    const auto answer = socket_.receiveFrom(peer_->endpoint(), std::chrono::seconds(3));
    ASSERT_TRUE(answer.has_value()) << "no I-Am";
    EXPECT_EQ(answer->bytes, iAm4711);
}

TEST_F(PeerDeviceTest, AnswersAUnicastWhoIsOnlyWithinItsLimits) {
    const Bytes outside{
        0x81, 0x0A, 0x00, 0x0C,              // BVLL: original-unicast-NPDU, 12 bytes
        0x01, 0x00,                          // NPDU: version 1, local
        0x10, 0x08, 0x09, 0x01, 0x19, 0x64,  // who-Is, low limit 1, high limit 100
    };
    ASSERT_TRUE(socket_.send(outside, peer_->endpoint()));
    EXPECT_FALSE(socket_.receiveFrom(peer_->endpoint(), std::chrono::milliseconds(700)));

    const Bytes inside{
        0x81, 0x0A, 0x00, 0x0E,                          // BVLL: original-unicast-NPDU, 14 bytes
        0x01, 0x00,                                      // NPDU
        0x10, 0x08, 0x0A, 0x12, 0x5C, 0x1A, 0x12, 0xC0,  // who-Is, limits 4700 and 4800
    };
    EXPECT_EQ(ask(inside), iAm4711);
}

TEST_F(PeerDeviceTest, AnswersReadProperty) {
    const Bytes readName{
        0x81, 0x0A, 0x00, 0x11,  // BVLL: original-unicast-NPDU, 17 bytes
        0x01, 0x04,              // NPDU: expecting a reply
        0x00, 0x05, 0x01, 0x0C,  // confirmed request, up to 1476 bytes, invoke 1, readProperty
        0x0C, 0x02, 0x00, 0x12, 0x67,  // [0] device 4711
        0x19, 0x4D,                    // [1] object-name (77)
    };
    const Bytes name{
        0x81, 0x0A, 0x00, 0x25,        // BVLL: original-unicast-NPDU, 37 bytes
        0x01, 0x00,                    // NPDU
        0x30, 0x01, 0x0C,              // complex-ACK, invoke 1, readProperty
        0x0C, 0x02, 0x00, 0x12, 0x67,  // [0] device 4711
        0x19, 0x4D,                    // [1] object-name
        0x3E,                          // [3] opening
        0x75, 0x11, 0x00,              // character string of 17 bytes, UTF-8
        'P',  'e',  'e',  'r',  ' ',  'D', 'e', 'v', 'i', 'c', 'e', ' ', '4', '7', '1', '1',
        0x3F,  // [3] closing
    };
    EXPECT_EQ(ask(readName), name);
}

TEST_F(PeerDeviceTest, AnswersReadPropertyMultiple) {
    const Bytes request{
        0x81, 0x0A, 0x00, 0x15,        // BVLL: 21 bytes
        0x01, 0x04,                    // NPDU: expecting a reply
        0x00, 0x05, 0x02, 0x0E,        // confirmed request, invoke 2, readPropertyMultiple
        0x0C, 0x00, 0x00, 0x00, 0x01,  // [0] analog-input 1
        0x1E,                          // [1] opening
        0x09, 0x55,                    // [0] present-value (85)
        0x09, 0x75,                    // [0] units (117)
        0x1F,                          // [1] closing
    };
    const Bytes answer{
        0x81, 0x0A, 0x00, 0x1F,                    // BVLL: 31 bytes
        0x01, 0x00,                                // NPDU
        0x30, 0x02, 0x0E,                          // complex-ACK, invoke 2, readPropertyMultiple
        0x0C, 0x00, 0x00, 0x00, 0x01,              // [0] analog-input 1
        0x1E,                                      // [1] opening
        0x29, 0x55,                                // [2] present-value
        0x4E, 0x44, 0x41, 0xAC, 0x00, 0x00, 0x4F,  // [4] real 21.5
        0x29, 0x75,                                // [2] units
        0x4E, 0x91, 0x3E, 0x4F,                    // [4] enumerated 62 (degrees-celsius)
        0x1F,                                      // [1] closing
    };
    EXPECT_EQ(ask(request), answer);
}

TEST_F(PeerDeviceTest, TakesAndReleasesAWriteAtAPriority) {
    const Bytes readValue{
        0x81, 0x0A, 0x00, 0x11,        // BVLL: 17 bytes
        0x01, 0x04,                    // NPDU: expecting a reply
        0x00, 0x05, 0x04, 0x0C,        // confirmed request, invoke 4, readProperty
        0x0C, 0x00, 0x80, 0x00, 0x01,  // [0] analog-value 1: 2 × 2^22 + 1
        0x19, 0x55,                    // [1] present-value
    };
    auto valueAnswer = [](std::uint8_t b0, std::uint8_t b1) {
        return Bytes{
            0x81, 0x0A, 0x00, 0x17,                    // BVLL: 23 bytes
            0x01, 0x00,                                // NPDU
            0x30, 0x04, 0x0C,                          // complex-ACK, invoke 4, readProperty
            0x0C, 0x00, 0x80, 0x00, 0x01,              // [0] analog-value 1
            0x19, 0x55,                                // [1] present-value
            0x3E, 0x44, b0,   b1,   0x00, 0x00, 0x3F,  // [3] real
        };
    };
    const Bytes write{
        0x81, 0x0A, 0x00, 0x1A,                    // BVLL: 26 bytes
        0x01, 0x04,                                // NPDU: expecting a reply
        0x00, 0x05, 0x03, 0x0F,                    // confirmed request, invoke 3, writeProperty
        0x0C, 0x00, 0x80, 0x00, 0x01,              // [0] analog-value 1
        0x19, 0x55,                                // [1] present-value
        0x3E, 0x44, 0x42, 0x91, 0x00, 0x00, 0x3F,  // [3] real 72.5
        0x49, 0x08,                                // [4] priority 8
    };
    const Bytes release{
        0x81, 0x0A, 0x00, 0x16,        // BVLL: 22 bytes
        0x01, 0x04,                    // NPDU: expecting a reply
        0x00, 0x05, 0x03, 0x0F,        // confirmed request, invoke 3, writeProperty
        0x0C, 0x00, 0x80, 0x00, 0x01,  // [0] analog-value 1
        0x19, 0x55,                    // [1] present-value
        0x3E, 0x00, 0x3F,              // [3] null
        0x49, 0x08,                    // [4] priority 8
    };
    const Bytes simpleAck{
        0x81, 0x0A, 0x00, 0x09,  // BVLL: 9 bytes
        0x01, 0x00,              // NPDU
        0x20, 0x03, 0x0F,        // simple-ACK, invoke 3, writeProperty
    };
    EXPECT_EQ(ask(readValue), valueAnswer(0x42, 0x48));  // relinquish default 50.0
    EXPECT_EQ(ask(write), simpleAck);
    EXPECT_EQ(ask(readValue), valueAnswer(0x42, 0x91));  // 72.5
    EXPECT_EQ(ask(release), simpleAck);
    EXPECT_EQ(ask(readValue), valueAnswer(0x42, 0x48));
}

TEST_F(PeerDeviceTest, RefusesAnUnknownObject) {
    const Bytes request{
        0x81, 0x0A, 0x00, 0x11,        // BVLL: 17 bytes
        0x01, 0x04,                    // NPDU: expecting a reply
        0x00, 0x05, 0x05, 0x0C,        // confirmed request, invoke 5, readProperty
        0x0C, 0x00, 0x00, 0x00, 0x63,  // [0] analog-input 99
        0x19, 0x55,                    // [1] present-value
    };
    const Bytes error{
        0x81, 0x0A, 0x00, 0x0D,  // BVLL: 13 bytes
        0x01, 0x00,              // NPDU
        0x50, 0x05, 0x0C,        // error, invoke 5, readProperty
        0x91, 0x01,              // enumerated 1: error class object
        0x91, 0x1F,              // enumerated 31: unknown-object
    };
    EXPECT_EQ(ask(request), error);
}

}  // namespace
}  // namespace delver::netns
