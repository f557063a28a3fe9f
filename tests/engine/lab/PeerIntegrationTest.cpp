#include <gtest/gtest.h>

#include "tests/engine/support/EngineUnderTest.h"
#include "tests/netns/support/Lab.h"
#include "tests/netns/support/PeerDevice.h"

// The engine against an independent BACnet stack, across the bridged lab network.
namespace delver::test {
namespace {

using test::operator+;

TEST(EnginePeerTest, FindsThePeerByBroadcastAndReadsItsName) {
    DELVER_REQUIRE_PEER();
    const auto lab = netns::Lab::fromEnvironment();
    ASSERT_TRUE(lab);
    netns::PeerDevice peer(*lab, netns::PeerOptions{});

    EngineUnderTest t(DelverEngine::Configuration(bacnetPort, 2.0, 1));
    EXPECT_EQ(t.engine.start(), bacnetPort);
    EXPECT_FALSE(t.engine.isShared());
    t.engine.sendWhoIs();

    std::optional<DiscoveredDevice> found;
    ASSERT_TRUE(t.recorder.waitUntil(
        [&](const std::vector<Delivery>& all) {
            for (const auto& delivery : all) {
                if (delivery.device() && delivery.device()->instance == peer.instance()) {
                    found = deviceOf(delivery);
                    return true;
                }
            }
            return false;
        },
        5s));
    EXPECT_EQ(found->address, (DeviceAddress{peer.endpoint(), std::nullopt}));
    EXPECT_EQ(found->maxAPDU, 1476u);
    EXPECT_EQ(found->vendorID, 999u);
    // The Who-Is went to the lab's broadcast address.
    const auto sent = framesOf(t.recorder.deliveries(), true);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0].endpoint, (IPEndpoint{netns::Lab::broadcast, bacnetPort}));

    // ReadProperty of (device, 1234) object-name: [0] 020004D2, [1] 77.
    t.engine.request(ConfirmedService::readProperty, hex("0C 02 00 04 D2 19 4D"), found->address,
                     t.recorder.completion("name"));
    const auto done = t.recorder.waitForCompletion("name", 5s);
    ASSERT_TRUE(done);
    // The ReadProperty-ACK repeats object and property, then [3] holds the character string
    // (tag 7, length 17: character set 0 and "Peer Device 1234").
    const Bytes expected =
        hex("0C 02 00 04 D2 19 4D 3E 75 11 00") +
        Bytes{'P', 'e', 'e', 'r', ' ', 'D', 'e', 'v', 'i', 'c', 'e', ' ', '1', '2', '3', '4'} +
        hex("3F");
    EXPECT_EQ(*done->result, DelverEngine::Result(DelverEngine::Response::complex(expected)));
}

}  // namespace
}  // namespace delver::test
