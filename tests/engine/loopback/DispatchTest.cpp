#include <gtest/gtest.h>

#include <future>
#include <set>

#include "link/NetworkInterface.h"
#include "tests/engine/support/EngineUnderTest.h"
#include "tests/engine/support/ExtraInterfaces.h"
#include "tests/engine/support/FakeDevice.h"

namespace delver::test {
namespace {

// I-Am of device 1234: object id (device 1234), max APDU 1476, segmented-both, vendor 7.
const Bytes iAm1234 = hex("81 0A 00 14  01 00  10 00  C4 02 00 04 D2  22 05 C4  91 00  21 07");

// I-Am of device `instance` (one to three bytes wide in the object id's low bits).
Bytes iAmOf(std::uint16_t instance) {
    return hex("81 0A 00 14  01 00  10 00  C4 02 00") +
           Bytes{static_cast<std::uint8_t>(instance >> 8), static_cast<std::uint8_t>(instance)} +
           hex("22 05 C4  91 00  21 07");
}

// Change-of-value data: [0] process 18, [1] device 1, [2] analog-input 10, [3] 60 s left,
// [4] { [0] present-value, [2] { real 42.0 } }.
const Bytes covData =
    hex("09 12  1C 02 00 00 01  2C 00 00 00 0A  39 3C  4E 09 55 2E 44 42 28 00 00 2F 4F");

// ConfirmedCOVNotification with that data, invoke id 0x2A: BVLL length 35, NPDU expecting a
// reply, confirmed request (max APDU 1476), service 1.
const Bytes confirmedCOV = hex("81 0A 00 23  01 04  00 05 2A 01") + covData;
// UnconfirmedCOVNotification: unconfirmed request, service 2.
const Bytes unconfirmedCOV = hex("81 0A 00 21  01 00  10 02") + covData;
// What the engine answers to `confirmedCOV`: Simple-ACK, invoke 0x2A, service 1.
const Bytes covSimpleACK = hex("81 0A 00 09  01 00  20 2A 01");

std::size_t countDevices(const std::vector<Delivery>& all) {
    std::size_t count = 0;
    for (const auto& delivery : all) {
        count += delivery.device() ? 1 : 0;
    }
    return count;
}

TEST(EngineLifecycleTest, StartsOnTheConfiguredPortAndStops) {
    EngineUnderTest t;
    EXPECT_FALSE(t.engine.isRunning());
    EXPECT_EQ(t.engine.start(), bacnetPort);
    EXPECT_TRUE(t.engine.isRunning());
    EXPECT_FALSE(t.engine.isShared());
    t.engine.stop();
    EXPECT_FALSE(t.engine.isRunning());
    EXPECT_FALSE(t.engine.isShared());
    // A new start takes the configuration it is given.
    EXPECT_EQ(t.engine.start(DelverEngine::Configuration(47809, 1.0, 1)), 47809);
    EXPECT_EQ(t.engine.configuration(), DelverEngine::Configuration(47809, 1.0, 1));
}

TEST(EngineLifecycleTest, SharesAPortThatAnotherProgramHolds) {
    FakeDevice other({0, bacnetPort, true});
    EngineUnderTest t;
    const std::uint16_t port = t.engine.start();
    EXPECT_NE(port, bacnetPort);
    EXPECT_NE(port, 0);
    EXPECT_TRUE(t.engine.isShared());
    // Requests leave from the ephemeral port.
    FakeDevice device;
    t.engine.request(ConfirmedService::readProperty, hex("0C 02 00 04 D2 19 4D"),
                     DeviceAddress{device.endpoint(), std::nullopt}, t.recorder.completion("r"));
    ASSERT_TRUE(device.waitForReceived(1, 2s));
    EXPECT_EQ(device.received()[0].sender.port, port);
    t.engine.stop();
    EXPECT_FALSE(t.engine.isShared());
}

TEST(EngineLifecycleTest, SynchronousCallsFromTheEngineThreadAreRefused) {
    // An executor that runs work at once, on whatever thread posts it: the engine's own.
    struct Inline : CallbackExecutor {
        void post(std::function<void()> work) override { work(); }
    };
    DelverEngine engine(DelverEngine::Configuration(bacnetPort), std::make_shared<Inline>());
    std::promise<std::string> outcome;
    engine.request(ConfirmedService::readProperty, {}, DeviceAddress{}, [&](DelverEngine::Result) {
        try {
            engine.isRunning();
            outcome.set_value("ran");
        } catch (const std::logic_error&) {
            outcome.set_value("refused");
        }
    });
    EXPECT_EQ(outcome.get_future().get(), "refused");
}

// Each datagram is followed by an I-Am marker of device 1; everything reported between the two
// frames belongs to the datagram.
TEST(EngineDispatchTest, ReportsEachDatagramAndOnlyWhatItCarries) {
    struct Case {
        const char* name;
        Bytes bytes;
        std::optional<DiscoveredDevice> device;  // besides the frame
        bool changeOfValue = false;
    };
    EngineUnderTest t;
    t.engine.start();
    FakeDevice sender;
    const IPEndpoint from = sender.endpoint();
    const Case cases[] = {
        {"BVLC result", hex("81 00 00 06 00 00"), std::nullopt},
        {"network message", hex("81 0A 00 07 01 80 00"), std::nullopt},
        {"segment-ACK", hex("81 0A 00 0A 01 00 50 01 00 04"), std::nullopt},
        // ReadProperty request: nothing is answered.
        {"confirmed request", hex("81 0A 00 11 01 04 00 05 01 0C 0C 02 00 04 D2 19 4D"),
         std::nullopt},
        // A segmented ConfirmedCOVNotification (0x0C: segmented, more follows): not answered.
        {"segmented COV", hex("81 0A 00 25 01 04 0C 05 2B 00 04 01") + covData, std::nullopt},
        {"Who-Has", hex("81 0B 00 0C 01 00 10 07 3D 02 00 41"), std::nullopt},
        {"garbage", hex("01 02 03"), std::nullopt},
        // I-Am whose first value is an unsigned instead of an object id.
        {"bad I-Am", hex("81 0A 00 13 01 00 10 00 21 05 22 05 C4 91 00 21 07"), std::nullopt},
        {"I-Am", iAm1234, DiscoveredDevice{1234, DeviceAddress{from, std::nullopt}, 1476, 0, 7}},
        // Forwarded-NPDU from 10.1.2.3:47809, relayed by the sender.
        {"forwarded I-Am",
         hex("81 04 00 1A  0A 01 02 03 BA C1  01 00  10 00  C4 02 00 04 D2  22 05 C4  91 00  21 "
             "07"),
         DiscoveredDevice{1234, DeviceAddress{IPEndpoint{0x0A010203, 47809}, std::nullopt}, 1476, 0,
                          7}},
        // From behind a router: SNET 5, SLEN 1, SADR 11.
        {"routed I-Am",
         hex("81 0A 00 18  01 08 00 05 01 11  10 00  C4 02 00 04 D2  22 05 C4  91 00  21 07"),
         DiscoveredDevice{1234, DeviceAddress{from, NetworkAddress{5, {0x11}}}, 1476, 0, 7}},
        {"unconfirmed COV", unconfirmedCOV, std::nullopt, true},
    };
    std::size_t seen = 0;
    for (const auto& c : cases) {
        sender.send(c.bytes, t.localEndpoint());
        sender.send(iAmOf(1), t.localEndpoint());
        ASSERT_TRUE(t.recorder.waitUntil(
            [&](const auto& all) {
                return all.size() > seen && all.back().device() &&
                       deviceOf(all.back()).instance == 1;
            },
            2s))
            << c.name;
        const auto all = t.recorder.deliveries();
        std::vector<Delivery> mine(all.begin() + static_cast<std::ptrdiff_t>(seen), all.end() - 2);
        seen = all.size();
        ASSERT_FALSE(mine.empty()) << c.name;
        const DelverEngine::Frame& frame = frameOf(mine[0]);
        EXPECT_FALSE(frame.outgoing);
        EXPECT_EQ(frame.endpoint, from) << c.name;
        EXPECT_EQ(frame.bytes, c.bytes) << c.name;
        const std::size_t expected = 1 + (c.device ? 1 : 0) + (c.changeOfValue ? 1 : 0);
        ASSERT_EQ(mine.size(), expected) << c.name;
        if (c.device) {
            ASSERT_NE(mine[1].device(), nullptr) << c.name;
            EXPECT_EQ(*mine[1].device(), *c.device) << c.name;
        }
        if (c.changeOfValue) {
            ASSERT_NE(mine[1].changeOfValue(), nullptr) << c.name;
            EXPECT_EQ(changeOfValueOf(mine[1]).from, (DeviceAddress{from, std::nullopt}));
            EXPECT_EQ(changeOfValueOf(mine[1]).notification.processID, 18u);
        }
    }
    // Nothing was ever answered.
    EXPECT_TRUE(sender.received().empty());
}

TEST(EngineDispatchTest, AcknowledgesAConfirmedNotificationBeforeReportingIt) {
    EngineUnderTest t;
    t.engine.start();
    FakeDevice device;
    device.send(confirmedCOV, t.localEndpoint());
    ASSERT_TRUE(device.waitForReceived(1, 2s));
    EXPECT_EQ(device.received()[0].bytes, covSimpleACK);
    ASSERT_TRUE(t.recorder.waitUntil([](const auto& all) { return all.size() >= 3; }, 2s));
    const auto all = t.recorder.deliveries();
    ASSERT_EQ(all.size(), 3u);
    ASSERT_TRUE(all[0].frame() && !frameOf(all[0]).outgoing);
    ASSERT_TRUE(all[1].frame() && frameOf(all[1]).outgoing);
    EXPECT_EQ(frameOf(all[1]).bytes, covSimpleACK);
    EXPECT_EQ(frameOf(all[1]).endpoint, device.endpoint());
    ASSERT_NE(all[2].changeOfValue(), nullptr);
    EXPECT_EQ(changeOfValueOf(all[2]).notification.processID, 18u);
    EXPECT_EQ(changeOfValueOf(all[2]).notification.object, ObjectID::fromPacked(10));
}

TEST(EngineDispatchTest, AnUndecodableNotificationIsNeitherAcknowledgedNorReported) {
    EngineUnderTest t;
    t.engine.start();
    FakeDevice device;
    // [4] is missing: the notification ends after [3].
    device.send(hex("81 0A 00 17  01 04  00 05 2A 01  09 12 1C 02 00 00 01 2C 00 00 00 0A 39 3C"),
                t.localEndpoint());
    device.send(iAmOf(1), t.localEndpoint());
    ASSERT_TRUE(t.recorder.waitUntil(
        [](const auto& all) { return !all.empty() && all.back().device(); }, 2s));
    EXPECT_EQ(t.recorder.deliveries().size(), 3u);  // two frames and the marker's device
    EXPECT_TRUE(device.received().empty());
}

TEST(EngineWhoIsTest, DirectedWhoIsGoesToTheTarget) {
    EngineUnderTest t;
    FakeDevice device;
    t.engine.sendWhoIs(std::nullopt, std::nullopt, device.endpoint());  // stopped: nothing
    t.engine.start();
    t.engine.sendWhoIs(5, 10, device.endpoint());
    ASSERT_TRUE(device.waitForReceived(1, 2s));
    // Unicast, global broadcast destination, Who-Is with [0] 5 and [1] 10.
    const Bytes expected = hex("81 0A 00 10  01 20 FF FF 00 FF  10 08  09 05 19 0A");
    EXPECT_EQ(device.received()[0].bytes, expected);
    t.settle();
    const auto sent = framesOf(t.recorder.deliveries(), true);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].endpoint, device.endpoint());
    EXPECT_EQ(sent[0].bytes, expected);
}

TEST(EngineWhoIsTest, WithoutInterfacesNothingIsBroadcast) {
    EngineUnderTest t;
    t.engine.start();
    ASSERT_TRUE(NetworkInterface::all().empty());
    t.engine.sendWhoIs();
    t.settle();
    EXPECT_TRUE(t.recorder.deliveries().empty());
}

TEST(EngineWhoIsTest, BroadcastsOnEveryInterfaceAndDropsItsOwnEcho) {
    ExtraInterfaces interfaces;
    ASSERT_FALSE(interfaces.problem()) << *interfaces.problem();
    EngineUnderTest t;
    t.engine.start();
    // Another socket on the port hears what the engine broadcasts, as the engine does itself.
    FakeDevice ear({0, bacnetPort, true});
    t.engine.sendWhoIs();
    ASSERT_TRUE(ear.waitForReceived(2, 2s));
    const Bytes whoIs = hex("81 0B 00 0C  01 20 FF FF 00 FF  10 08");
    for (const auto& heard : ear.received()) {
        EXPECT_EQ(heard.bytes, whoIs);
    }
    std::this_thread::sleep_for(200ms);
    t.settle();
    const auto all = t.recorder.deliveries();
    const auto sent = framesOf(all, true);
    ASSERT_EQ(sent.size(), 2u);
    std::set<std::uint32_t> destinations;
    for (const auto& frame : sent) {
        EXPECT_EQ(frame.bytes, whoIs);
        EXPECT_EQ(frame.endpoint.port, bacnetPort);
        destinations.insert(frame.endpoint.address);
    }
    EXPECT_EQ(destinations, (std::set<std::uint32_t>{ExtraInterfaces::firstBroadcast,
                                                     ExtraInterfaces::secondBroadcast}));
    EXPECT_TRUE(framesOf(all, false).empty());
}

TEST(EngineDispatchTest, AnIAmFromAnotherLocalAddressIsListedUnderThePrimaryOne) {
    ExtraInterfaces interfaces;
    ASSERT_FALSE(interfaces.problem()) << *interfaces.problem();
    const auto list = NetworkInterface::all();
    ASSERT_EQ(list.size(), 2u);
    const std::uint32_t primary = list[0].address;
    const std::uint32_t secondary = list[1].address;
    EngineUnderTest t;
    t.engine.start();

    const std::pair<std::uint32_t, std::uint32_t> cases[] = {
        {secondary, primary},
        {primary, primary},
        {loopback, loopback},
    };
    std::size_t devices = 0;
    for (const auto& [bound, listed] : cases) {
        FakeDevice device({bound, 47809, false});
        device.send(iAm1234, t.localEndpoint());
        ASSERT_TRUE(
            t.recorder.waitUntil([&](const auto& all) { return countDevices(all) > devices; }, 2s));
        ++devices;
        EXPECT_EQ(deviceOf(t.recorder.deliveries().back()).address,
                  (DeviceAddress{IPEndpoint{listed, 47809}, std::nullopt}))
            << IPEndpoint::addressText(bound);
    }
}

// The program that holds the port listens on it; the engine hears its broadcasts through the
// shared listener and answers from its own port.
TEST(EngineSharedPortTest, HearsBroadcastsAndAcknowledgesOnlyWhatCameToItsOwnPort) {
    ExtraInterfaces interfaces;
    ASSERT_FALSE(interfaces.problem()) << *interfaces.problem();
    const std::uint32_t primary = NetworkInterface::all()[0].address;
    FakeDevice other({0, bacnetPort, true});
    EngineUnderTest t;
    const std::uint16_t port = t.engine.start();
    ASSERT_TRUE(t.engine.isShared());

    // A broadcast I-Am of the other program, from the second half's address.
    other.send(iAm1234, IPEndpoint{ExtraInterfaces::secondBroadcast, bacnetPort});
    ASSERT_TRUE(t.recorder.waitUntil(
        [](const auto& all) { return !all.empty() && all.back().device(); }, 2s));
    const auto heard = t.recorder.deliveries();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(frameOf(heard[0]).endpoint, (IPEndpoint{ExtraInterfaces::secondAddress, bacnetPort}));
    EXPECT_EQ(deviceOf(heard[1]).address,
              (DeviceAddress{IPEndpoint{primary, bacnetPort}, std::nullopt}));

    // A confirmed notification broadcast to the port: reported, but left to the holder.
    other.send(confirmedCOV, IPEndpoint{ExtraInterfaces::secondBroadcast, bacnetPort});
    ASSERT_TRUE(t.recorder.waitUntil(
        [](const auto& all) { return !all.empty() && all.back().changeOfValue(); }, 2s));
    // The same sent to the engine's own port: acknowledged.
    FakeDevice device;
    device.send(confirmedCOV, IPEndpoint{loopback, port});
    ASSERT_TRUE(device.waitForReceived(1, 2s));
    EXPECT_EQ(device.received()[0].bytes, covSimpleACK);
    ASSERT_TRUE(t.recorder.waitUntil(
        [](const auto& all) {
            std::size_t count = 0;
            for (const auto& d : all) {
                count += d.changeOfValue() ? 1 : 0;
            }
            return count == 2;
        },
        2s));
    // Only that one acknowledgement went out.
    t.settle();
    const auto sent = framesOf(t.recorder.deliveries(), true);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].endpoint, device.endpoint());
    for (const auto& datagram : other.received()) {
        EXPECT_NE(datagram.bytes, covSimpleACK);
    }
}

}  // namespace
}  // namespace delver::test
