#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

#include "tests/engine/support/Answers.h"
#include "tests/engine/support/EngineRecorder.h"
#include "tests/engine/support/EngineUnderTest.h"
#include "tests/engine/support/FakeDevice.h"
#include "tests/engine/support/GatedExecutor.h"

// While the owner's thread is busy, what waits for it stays bounded: beyond the limit frames and
// changes of value are counted, devices and completions still wait, and the counts are reported
// once when the owner has caught up.
namespace delver::test {
namespace {

// I-Am of device `instance`: object id (device, instance), max APDU 1476, segmented-both,
// vendor 7.
Bytes iAmOf(std::uint16_t instance) {
    return hex("81 0A 00 14  01 00  10 00  C4 02 00") +
           Bytes{static_cast<std::uint8_t>(instance >> 8), static_cast<std::uint8_t>(instance)} +
           hex("22 05 C4  91 00  21 07");
}

// Who-Is without limits: only its frame reaches the owner.
const Bytes whoIs = hex("81 0B 00 08  01 00  10 08");
// UnconfirmedCOVNotification: [0] process 18, [1] device 1, [2] analog-input 10, [3] 60 s left,
// [4] { [0] present-value, [2] { real 42.0 } }.
const Bytes covData =
    hex("09 12  1C 02 00 00 01  2C 00 00 00 0A  39 3C  4E 09 55 2E 44 42 28 00 00 2F 4F");
const Bytes unconfirmedCOV = hex("81 0A 00 21  01 00  10 02") + covData;
// The same as ConfirmedCOVNotification (max APDU 1476, service 1) under `invokeID`; the engine
// answers it with a SimpleACK.
Bytes confirmedCOV(std::uint8_t invokeID) {
    return hex("81 0A 00 23  01 04  00 05") + Bytes{invokeID, 0x01} + covData;
}

struct Tally {
    std::size_t incomingFrames = 0;
    std::size_t outgoingFrames = 0;
    std::set<std::uint32_t> devices;
    std::size_t changesOfValue = 0;
    std::vector<DelverEngine::DroppedEvents> dropped;
    std::size_t completions = 0;
    // Where the first DroppedEvents came among the deliveries.
    std::optional<std::size_t> droppedAt;
};

Tally tallyOf(const std::vector<Delivery>& all) {
    Tally tally;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Delivery& delivery = all[i];
        if (delivery.result) {
            ++tally.completions;
        } else if (const auto* frame = delivery.frame()) {
            (frame->outgoing ? tally.outgoingFrames : tally.incomingFrames) += 1;
        } else if (const auto* device = delivery.device()) {
            tally.devices.insert(device->instance);
        } else if (delivery.changeOfValue()) {
            ++tally.changesOfValue;
        } else if (const auto* dropped =
                       std::get_if<DelverEngine::DroppedEvents>(&*delivery.event)) {
            tally.dropped.push_back(*dropped);
            if (!tally.droppedAt) {
                tally.droppedAt = i;
            }
        }
    }
    return tally;
}

TEST(EngineEventBacklogTest, AFloodWhileTheOwnerIsBusyStaysBoundedAndIsReportedOnce) {
    constexpr std::size_t limit = 100;
    constexpr int rounds = 60;
    constexpr int noisePerRound = 10;

    FakeDevice flooder;
    FakeDevice answering;
    answering.setScript([](const ReceivedDatagram& datagram) {
        std::vector<Reply> replies;
        if (const auto id = FakeDevice::invokeIDOf(datagram.bytes)) {
            replies.push_back({answer::simpleACK(*id)});
        }
        return replies;
    });

    EngineRecorder recorder;
    const auto executor = std::make_shared<GatedExecutor>();
    DelverEngine engine(DelverEngine::Configuration(bacnetPort, 5.0, 0), executor,
                        EngineLimits{AnswerPace{}, limit});
    engine.setOnEvent(recorder.eventHandler());
    engine.start();
    executor->hold();

    // Each round ends with a new device's I-Am and a ConfirmedCOVNotification: once its SimpleACK
    // is back, the engine has taken up the whole round (one socket, one order), so the socket
    // never overflows.
    std::size_t requests = 0;
    for (int round = 0; round < rounds; ++round) {
        for (int i = 0; i < noisePerRound; ++i) {
            flooder.send(i % 5 == 4 ? unconfirmedCOV : whoIs, IPEndpoint{loopback, bacnetPort});
        }
        if (round % 20 == 10) {
            engine.request(ConfirmedService::readProperty, hex("0C 02 00 04 D2 19 4D"),
                           DeviceAddress{answering.endpoint(), std::nullopt},
                           recorder.completion("request " + std::to_string(round)));
            ++requests;
            // Its answer's frame, and its completion, land among the flood.
            ASSERT_TRUE(answering.waitForReceived(requests, 10s));
        }
        flooder.send(iAmOf(static_cast<std::uint16_t>(1000 + round)),
                     IPEndpoint{loopback, bacnetPort});
        flooder.send(confirmedCOV(static_cast<std::uint8_t>(round)),
                     IPEndpoint{loopback, bacnetPort});
        ASSERT_TRUE(flooder.waitForReceived(static_cast<std::size_t>(round) + 1, 10s)) << round;
    }
    // Whatever the engine has taken up is queued before the owner catches up.
    engine.isRunning();
    const std::size_t heldBack = executor->waiting();
    const std::size_t unbounded = rounds * (noisePerRound + 4) + requests * 3;
    // Devices and completions beyond the limit, no frames.
    EXPECT_LE(executor->mostWaiting(), limit + rounds + requests);
    EXPECT_LT(executor->mostWaiting(), unbounded / 2);

    executor->release();
    // On a loaded machine the last answer may reach the engine only now, after the rounds: its
    // frame and completion then follow the rest.
    ASSERT_TRUE(recorder.waitUntil(
        [&](const std::vector<Delivery>& all) { return tallyOf(all).completions == requests; },
        10s));
    ASSERT_TRUE(executor->waitUntilIdle(10s));
    const Tally tally = tallyOf(recorder.deliveries());
    EXPECT_EQ(tally.devices.size(), static_cast<std::size_t>(rounds));
    EXPECT_EQ(tally.completions, requests);
    ASSERT_EQ(tally.dropped.size(), 1u);
    // Every datagram received or sent was either delivered as a frame or counted: the flood, the
    // answers, the requests and the SimpleACKs.
    const std::size_t frames = rounds * (noisePerRound + 2) + requests + requests + rounds;
    EXPECT_EQ(tally.incomingFrames + tally.outgoingFrames + tally.dropped[0].frames, frames);
    const std::size_t notifications = rounds * (noisePerRound / 5 + 1);
    EXPECT_EQ(tally.changesOfValue + tally.dropped[0].changesOfValue, notifications);
    EXPECT_GT(tally.dropped[0].changesOfValue, 0u);
    // Reported once the owner had caught up: after everything that had waited.
    EXPECT_GE(*tally.droppedAt, heldBack);

    // Caught up, frames are delivered again.
    flooder.send(whoIs, IPEndpoint{loopback, bacnetPort});
    ASSERT_TRUE(recorder.waitUntil(
        [&](const std::vector<Delivery>& all) {
            return tallyOf(all).incomingFrames == tally.incomingFrames + 1;
        },
        10s));
    EXPECT_EQ(tallyOf(recorder.deliveries()).dropped.size(), 1u);
    engine.stop();
}

// I-Am of device `instance` (below 2^22), as above.
Bytes iAmOfLarge(std::uint32_t instance) {
    return hex("81 0A 00 14  01 00  10 00  C4 02") +
           Bytes{static_cast<std::uint8_t>(instance >> 16),
                 static_cast<std::uint8_t>(instance >> 8), static_cast<std::uint8_t>(instance)} +
           hex("22 05 C4  91 00  21 07");
}

// An I-Am flood while the owner is busy: devices announced over and over wait once each, and
// distinct devices beyond the limit are counted, so what waits stays bounded, and every device
// is either delivered once or counted.
TEST(EngineEventBacklogTest, AnIAmFloodWhileTheOwnerIsBusyStaysBounded) {
    constexpr std::size_t limit = 50;
    constexpr std::size_t deviceLimit = 40;
    constexpr std::uint32_t repeated = 30;
    constexpr int rounds = 10;
    constexpr std::uint32_t distinct = 100;

    FakeDevice flooder;
    const auto executor = std::make_shared<GatedExecutor>();
    EngineRecorder recorder;
    EngineLimits limits;
    limits.callbackBacklog = limit;
    limits.deviceBacklog = deviceLimit;
    DelverEngine engine(DelverEngine::Configuration(bacnetPort, 5.0, 0), executor, limits);
    engine.setOnEvent(recorder.eventHandler());
    engine.start();
    executor->hold();

    // Each burst ends with a ConfirmedCOVNotification: once its SimpleACK is back, the engine has
    // taken up the burst, so the socket never overflows.
    std::size_t bursts = 0;
    const auto burst = [&](std::uint32_t first, std::uint32_t count) {
        for (std::uint32_t k = first; k < first + count; ++k) {
            flooder.send(iAmOfLarge(100'000 + k), IPEndpoint{loopback, bacnetPort});
        }
        flooder.send(confirmedCOV(static_cast<std::uint8_t>(bursts)),
                     IPEndpoint{loopback, bacnetPort});
        ++bursts;
        return flooder.waitForReceived(bursts, 10s);
    };
    // The same 30 devices ten times, then 100 new ones.
    for (int round = 0; round < rounds; ++round) {
        ASSERT_TRUE(burst(0, repeated)) << round;
    }
    ASSERT_TRUE(burst(repeated, distinct));
    engine.isRunning();
    // Frames and changes of value up to their limit, devices up to theirs.
    EXPECT_LE(executor->mostWaiting(), limit + deviceLimit);

    executor->release();
    ASSERT_TRUE(executor->waitUntilIdle(10s));
    const auto all = recorder.deliveries();
    const Tally tally = tallyOf(all);
    std::size_t deviceEvents = 0;
    for (const auto& delivery : all) {
        deviceEvents += delivery.device() ? 1 : 0;
    }
    // Each of the first 30 once, then new ones until 40 waited; the other 90 counted.
    EXPECT_EQ(deviceEvents, deviceLimit);
    EXPECT_EQ(tally.devices.size(), deviceLimit);
    for (std::uint32_t k = 0; k < deviceLimit; ++k) {
        EXPECT_TRUE(tally.devices.contains(100'000 + k)) << k;
    }
    ASSERT_EQ(tally.dropped.size(), 1u);
    EXPECT_EQ(tally.dropped[0].devices, repeated + distinct - deviceLimit);

    // Caught up, devices found are delivered again, also one announced before.
    ASSERT_TRUE(burst(0, 1));
    ASSERT_TRUE(burst(repeated + distinct - 1, 1));
    ASSERT_TRUE(recorder.waitUntil(
        [&](const std::vector<Delivery>& now) {
            return tallyOf(now).devices.size() == deviceLimit + 1;
        },
        10s));
    std::size_t deviceEventsNow = 0;
    for (const auto& delivery : recorder.deliveries()) {
        deviceEventsNow += delivery.device() ? 1 : 0;
    }
    EXPECT_EQ(deviceEventsNow, deviceLimit + 2);
    engine.stop();
}

// Devices turned away are told at once, on the engine's thread, while the owner's thread is still
// busy: the count is there long before the report that comes once the owner has caught up. One
// notice stands for all turned away until the owner reads the count.
TEST(EngineEventBacklogTest, DevicesTurnedAwayAreToldWhileTheOwnerIsStillBusy) {
    constexpr std::size_t deviceLimit = 10;
    constexpr std::uint32_t distinct = 25;
    FakeDevice flooder;
    const auto executor = std::make_shared<GatedExecutor>();
    EngineRecorder recorder;
    EngineLimits limits;
    limits.deviceBacklog = deviceLimit;
    DelverEngine engine(DelverEngine::Configuration(bacnetPort, 5.0, 0), executor, limits);
    engine.setOnEvent(recorder.eventHandler());
    std::atomic<int> notices{0};
    std::atomic<bool> onThisThread{false};
    const std::thread::id testThread = std::this_thread::get_id();
    engine.setOnDevicesTurnedAway([&] {
        ++notices;
        onThisThread = onThisThread || std::this_thread::get_id() == testThread;
    });
    engine.start();
    executor->hold();

    // Each burst ends with a ConfirmedCOVNotification: once its SimpleACK is back, the engine has
    // taken up the burst.
    std::size_t bursts = 0;
    const auto burst = [&](std::uint32_t first, std::uint32_t count) {
        for (std::uint32_t k = first; k < first + count; ++k) {
            flooder.send(iAmOfLarge(200'000 + k), IPEndpoint{loopback, bacnetPort});
        }
        flooder.send(confirmedCOV(static_cast<std::uint8_t>(bursts)),
                     IPEndpoint{loopback, bacnetPort});
        ++bursts;
        return flooder.waitForReceived(bursts, 10s);
    };
    ASSERT_TRUE(burst(0, distinct));
    // The owner has run nothing yet, and knows already.
    EXPECT_TRUE(recorder.deliveries().empty());
    EXPECT_EQ(notices, 1);
    EXPECT_FALSE(onThisThread);
    EXPECT_EQ(engine.devicesTurnedAway(), distinct - deviceLimit);
    // Read, the count tells the next one again; unread, it does not.
    ASSERT_TRUE(burst(distinct, 2));
    EXPECT_EQ(notices, 2);
    ASSERT_TRUE(burst(distinct + 2, 1));
    EXPECT_EQ(notices, 2);
    EXPECT_EQ(engine.devicesTurnedAway(), distinct + 3 - deviceLimit);

    // The report, once the owner has caught up, counts the same devices.
    executor->release();
    ASSERT_TRUE(executor->waitUntilIdle(10s));
    const Tally tally = tallyOf(recorder.deliveries());
    ASSERT_EQ(tally.dropped.size(), 1u);
    EXPECT_EQ(tally.dropped[0].devices, distinct + 3 - deviceLimit);
    engine.stop();
}

}  // namespace
}  // namespace delver::test
