#include <gtest/gtest.h>

#include "tests/engine/support/Answers.h"
#include "tests/engine/support/EngineUnderTest.h"
#include "tests/engine/support/FakeDevice.h"

// More requests than invoke ids: the ones that find all 256 in use wait for the next free one;
// and one host cannot hold them all.
namespace delver::test {
namespace {

const Bytes readName = hex("0C 02 00 04 D2 19 4D");

// Limits under which one host (the router of these tests) may hold every invoke id.
EngineLimits oneHostMayHoldAll() {
    EngineLimits limits;
    limits.outstandingPerHost = DelverEngine::maxOutstanding;
    limits.invokeIDsKeptForNewHosts = 0;
    return limits;
}

// Device `n` behind the router at `endpoint`: network 1, a four-byte MAC of the number.
DeviceAddress routedDevice(IPEndpoint endpoint, std::uint32_t n) {
    return DeviceAddress{
        endpoint,
        NetworkAddress{1,
                       {static_cast<std::uint8_t>(n >> 24), static_cast<std::uint8_t>(n >> 16),
                        static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n)}}};
}

// The number of the routed device a request went to (the DADR of its NPDU).
std::uint32_t deviceNumberOf(const Bytes& request) {
    // BVLL (4), version, control, DNET (2), DLEN, then the four MAC bytes.
    return std::uint32_t{request[9]} << 24 | std::uint32_t{request[10]} << 16 |
           std::uint32_t{request[11]} << 8 | request[12];
}

std::vector<std::uint32_t> devicesReached(const FakeDevice& router) {
    std::vector<std::uint32_t> numbers;
    for (const auto& datagram : router.received()) {
        numbers.push_back(deviceNumberOf(datagram.bytes));
    }
    return numbers;
}

TEST(EngineOutstandingLimitTest, ARequestBeyond256WaitsForAFreeInvokeID) {
    FakeDevice router;
    // Only device 7 answers, and only after a while.
    router.setScript([](const ReceivedDatagram& datagram) {
        std::vector<Reply> replies;
        const auto id = FakeDevice::invokeIDOf(datagram.bytes);
        if (id && deviceNumberOf(datagram.bytes) == 7) {
            replies.push_back({answer::simpleACK(*id), 300ms});
        }
        return replies;
    });
    EngineUnderTest t{DelverEngine::Configuration(bacnetPort, 30.0, 0), oneHostMayHoldAll()};
    t.engine.start();
    for (std::uint32_t n = 0; n < 256; ++n) {
        t.engine.request(ConfirmedService::readProperty, readName,
                         routedDevice(router.endpoint(), n),
                         t.recorder.completion(std::to_string(n)));
    }
    ASSERT_TRUE(router.waitForReceived(256, 3s));
    // A 257th device waits in the engine-wide queue; a second request to device 3 waits behind
    // device 3's first.
    t.engine.request(ConfirmedService::readProperty, readName,
                     routedDevice(router.endpoint(), 1000), t.recorder.completion("queued"));
    t.engine.request(ConfirmedService::readProperty, readName, routedDevice(router.endpoint(), 3),
                     t.recorder.completion("behind 3"));
    t.settle();
    EXPECT_EQ(t.recorder.completionCount(), 0u);

    // Device 7's answer frees an invoke id; the queued request takes it.
    const auto seven = t.recorder.waitForCompletion("7", 3s);
    ASSERT_TRUE(seven);
    EXPECT_EQ(*seven->result, DelverEngine::Result(DelverEngine::Response::simple()));
    ASSERT_TRUE(router.waitForReceived(257, 2s));
    const auto reached = devicesReached(router);
    EXPECT_EQ(reached.back(), 1000u);
    // It took the id device 7 had: the only free one.
    EXPECT_EQ(FakeDevice::invokeIDOf(router.received().back().bytes), 7);

    t.engine.stop();
    t.settle();
    EXPECT_EQ(t.recorder.completionCount(), 258u);
    for (const auto& delivery : t.recorder.deliveries()) {
        if (delivery.result && delivery.request != "7") {
            EXPECT_EQ(*delivery.result, DelverEngine::Result(RequestFailure::notRunning()))
                << delivery.request;
        }
    }
}

TEST(EngineOutstandingLimitTest, BusyOnlyBeyondTheQueueBound) {
    FakeDevice router;  // silent
    EngineUnderTest t{DelverEngine::Configuration(bacnetPort, 60.0, 0), oneHostMayHoldAll()};
    t.engine.start();
    const std::uint32_t accepted = DelverEngine::maxOutstanding + DelverEngine::maxQueued;
    for (std::uint32_t n = 0; n < accepted; ++n) {
        t.engine.request(ConfirmedService::readProperty, readName,
                         routedDevice(router.endpoint(), n), t.recorder.completion("accepted"));
    }
    t.engine.request(ConfirmedService::readProperty, readName,
                     routedDevice(router.endpoint(), accepted), t.recorder.completion("one more"));
    // A request to a device already queued waits behind it, whatever the queue's length.
    t.engine.request(ConfirmedService::readProperty, readName,
                     routedDevice(router.endpoint(), accepted - 1),
                     t.recorder.completion("same device"));
    const auto busy = t.recorder.waitForCompletion("one more", 10s);
    ASSERT_TRUE(busy);
    EXPECT_EQ(*busy->result, DelverEngine::Result(RequestFailure::busy()));
    t.settle();
    EXPECT_EQ(t.recorder.completionCount(), 1u);
    ASSERT_TRUE(router.waitForReceived(256, 3s));

    t.engine.stop();
    t.settle();
    EXPECT_EQ(t.recorder.completionCount(), accepted + 2);
}

// A host that announces many devices (here a router, silent) gets a quarter of the invoke ids
// at the default limits; the rest wait for its own requests to end, oldest first, while another
// host's requests go out and are answered at once.
TEST(EngineOutstandingLimitTest, OneHostHoldsAtMostItsShareOfTheInvokeIDs) {
    constexpr std::uint32_t share = 64;
    ASSERT_EQ(EngineLimits{}.outstandingPerHost, share);
    FakeDevice router;  // silent, on 127.0.0.1
    FakeDevice other(FakeDevice::Options{loopback + 1});
    other.setScript([](const ReceivedDatagram& datagram) {
        std::vector<Reply> replies;
        if (const auto id = FakeDevice::invokeIDOf(datagram.bytes)) {
            replies.push_back({answer::simpleACK(*id)});
        }
        return replies;
    });
    EngineUnderTest t{DelverEngine::Configuration(bacnetPort, 2.0, 0)};
    t.engine.start();
    for (std::uint32_t n = 0; n < 300; ++n) {
        t.engine.request(ConfirmedService::readProperty, readName,
                         routedDevice(router.endpoint(), n), t.recorder.completion("router"));
    }
    ASSERT_TRUE(router.waitForReceived(share, 3s));
    // Ten requests to the other host's device: all go out, one after another, and end.
    for (int n = 0; n < 10; ++n) {
        t.engine.request(ConfirmedService::readProperty, readName,
                         DeviceAddress{other.endpoint(), std::nullopt},
                         t.recorder.completion("other " + std::to_string(n)));
    }
    const auto last = t.recorder.waitForCompletion("other 9", 3s);
    ASSERT_TRUE(last);
    EXPECT_EQ(*last->result, DelverEngine::Result(DelverEngine::Response::simple()));
    EXPECT_EQ(other.received().size(), 10u);
    // Meanwhile the router got its share and no more: its first 64 devices, none answered yet.
    t.settle();
    EXPECT_EQ(router.received().size(), share);
    std::size_t routerEnded = 0;
    for (const auto& delivery : t.recorder.deliveries()) {
        routerEnded += delivery.result && delivery.request == "router" ? 1 : 0;
    }
    EXPECT_EQ(routerEnded, 0u);
    std::vector<std::uint32_t> expected(share);
    for (std::uint32_t n = 0; n < share; ++n) {
        expected[n] = n;
    }
    EXPECT_EQ(devicesReached(router), expected);

    // As the router's requests time out, its next ones take their places, in the order asked.
    ASSERT_TRUE(router.waitForReceived(2 * share, 10s));
    t.settle();
    const auto reached = devicesReached(router);
    ASSERT_GE(reached.size(), 2 * share);
    for (std::uint32_t n = 0; n < 2 * share; ++n) {
        EXPECT_EQ(reached[n], n) << n;
    }
    t.engine.stop();
    t.settle();
    EXPECT_EQ(t.recorder.completionCount(), 310u);
}

}  // namespace
}  // namespace delver::test
