#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tests/engine/support/Answers.h"
#include "tests/engine/support/EngineRecorder.h"
#include "tests/engine/support/EngineUnderTest.h"
#include "tests/engine/support/FakeDevice.h"
#include "tests/engine/support/PacedServer.h"

// A segmented answer holds its request only while it brings data, and no longer than its time: a
// slow link completes, while a trickle, repeated or out-of-order segments, empty segments and an
// answer without end end as a timeout, and do not keep other hosts' requests from going out.
namespace delver::test {
namespace {

const Bytes readList = hex("0C 02 00 04 D2 19 4C");  // (device, 1234) object-list

// An engine with its own limits, recorded.
struct PacedEngine {
    PacedEngine(double timeout, AnswerPace pace, int retries = 0)
        : engine(DelverEngine::Configuration(bacnetPort, timeout, retries), recorder.executor(),
                 EngineLimits{pace, EngineLimits{}.callbackBacklog}) {
        engine.setOnEvent(recorder.eventHandler());
        engine.start();
    }
    // Lets everything the engine has done so far reach the recorder.
    void settle() {
        engine.isRunning();
        recorder.drain();
    }
    EngineRecorder recorder;
    DelverEngine engine;
};

DeviceAddress localDevice(const FakeDevice& device) {
    return DeviceAddress{device.endpoint(), std::nullopt};
}

// Endless segments of `bytes` bytes each.
PacedServer::Chunks endless(std::size_t bytes) {
    return [bytes](std::size_t) -> std::optional<Bytes> { return Bytes(bytes, 0x21); };
}

double secondsBetween(std::chrono::steady_clock::time_point from,
                      std::chrono::steady_clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// About 1,000 bytes a second, as behind a 9,600-baud router: 200 bytes every 200 ms, for longer
// than one pace window, at the default floor.
TEST(EngineSegmentPaceTest, ASlowLinkCompletes) {
    constexpr std::size_t segments = 30;
    PacedServer server(
        [](std::size_t index) -> std::optional<Bytes> {
            if (index >= segments) {
                return std::nullopt;
            }
            return Bytes(200, static_cast<std::uint8_t>(index));
        },
        200ms);
    FakeDevice device;
    device.setScript(server.script());
    // 2 s timeout, so the pace window is 4 s: the answer spans one and a half of them.
    PacedEngine t(2.0, AnswerPace{2.0, AnswerPace{}.minimumBytesPerSecond});
    t.engine.request(ConfirmedService::readProperty, readList, localDevice(device),
                     t.recorder.completion("slow"));
    const auto done = t.recorder.waitForCompletion("slow", 60s);
    ASSERT_TRUE(done);
    Bytes expected;
    for (std::size_t i = 0; i < segments; ++i) {
        expected.insert(expected.end(), 200, static_cast<std::uint8_t>(i));
    }
    EXPECT_EQ(*done->result, DelverEngine::Result(DelverEngine::Response::complex(expected)));
}

// One byte every 200 ms, each inside the 2 s timeout: only the pace ends it, once its first
// window (4 s) has passed, as a timeout.
TEST(EngineSegmentPaceTest, ATrickleEndsAsATimeoutAfterItsWindow) {
    PacedServer server(endless(1), 200ms);
    FakeDevice device;
    device.setScript(server.script());
    PacedEngine t(2.0, AnswerPace{2.0, AnswerPace{}.minimumBytesPerSecond});
    t.engine.request(ConfirmedService::readProperty, readList, localDevice(device),
                     t.recorder.completion("trickle"));
    const auto done = t.recorder.waitForCompletion("trickle", 60s);
    ASSERT_TRUE(done);
    EXPECT_EQ(*done->result, DelverEngine::Result(RequestFailure::timeout()));
    const auto received = device.received();
    ASSERT_FALSE(received.empty());
    // Segment 0 followed the request by 200 ms; the window opened then.
    EXPECT_GE(secondsBetween(received.front().at, done->at), 4.0);
    // The device saw the end: it sent no segment after the ones acknowledged.
    std::this_thread::sleep_for(500ms);
    const std::size_t sent = server.segmentsSent();
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(server.segmentsSent(), sent);
}

// Segments that bring no new in-order data do not renew the timer: segment 0, then segment 5 over
// and over (or empty segments in order) every 50 ms for 20 s end as a timeout one timeout after
// segment 0, however long they go on. The pace rule is set aside here (a window of 1,000
// timeouts), so only the timer can end them.
TEST(EngineSegmentPaceTest, SegmentsWithoutNewDataDoNotKeepTheRequest) {
    const auto repeatedOutOfOrder = [](const ReceivedDatagram& datagram) {
        std::vector<Reply> replies;
        if (const auto id = FakeDevice::invokeIDOf(datagram.bytes)) {
            replies.push_back({answer::segment(*id, 0, 4, true, hex("21 00"))});
            for (int i = 1; i <= 400; ++i) {
                replies.push_back({answer::segment(*id, 5, 4, true, hex("21 05")), i * 50ms});
            }
        }
        return replies;
    };
    const auto emptyInOrder = [](const ReceivedDatagram& datagram) {
        std::vector<Reply> replies;
        if (const auto id = FakeDevice::invokeIDOf(datagram.bytes)) {
            replies.push_back({answer::segment(*id, 0, 127, true, hex("21 00"))});
            for (int i = 1; i <= 400; ++i) {
                replies.push_back(
                    {answer::segment(*id, static_cast<std::uint8_t>(i), 127, true, Bytes{}),
                     i * 50ms});
            }
        }
        return replies;
    };
    const std::pair<const char*, FakeDevice::Script> cases[] = {
        {"repeated out of order", repeatedOutOfOrder},
        {"empty in order", emptyInOrder},
    };
    for (const auto& [name, script] : cases) {
        FakeDevice device;
        device.setScript(script);
        PacedEngine t(1.0, AnswerPace{1000.0, AnswerPace{}.minimumBytesPerSecond});
        t.engine.request(ConfirmedService::readProperty, readList, localDevice(device),
                         t.recorder.completion("held"));
        // Before the change every one of them renewed the timer, for 20 s and one timeout more.
        const auto done = t.recorder.waitForCompletion("held", 15s);
        ASSERT_TRUE(done) << name;
        EXPECT_EQ(*done->result, DelverEngine::Result(RequestFailure::timeout())) << name;
        EXPECT_GE(secondsBetween(device.received().front().at, done->at), 0.95) << name;
    }
}

// Device `n` behind the router at `endpoint`: network 1, a two-byte MAC of the number.
DeviceAddress routedDevice(IPEndpoint endpoint, std::uint16_t n) {
    return DeviceAddress{
        endpoint,
        NetworkAddress{1, {static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n)}}};
}

// 256 devices behind one router trickle answers. The router holds its share of the invoke ids
// and no more, so another host's request goes out at once and is answered while every trickle
// still runs.
TEST(EngineSegmentPaceTest, TricklesDoNotStarveOtherDevices) {
    const std::size_t share = EngineLimits{}.outstandingPerHost;
    PacedServer server(endless(1), 200ms);
    FakeDevice router;
    router.setScript(server.script());
    FakeDevice honest(FakeDevice::Options{loopback + 1});
    honest.setScript([](const ReceivedDatagram& datagram) {
        std::vector<Reply> replies;
        if (const auto id = FakeDevice::invokeIDOf(datagram.bytes)) {
            replies.push_back({answer::simpleACK(*id)});
        }
        return replies;
    });
    // The trickles' segments come in bursts that may overflow the engine's socket, as UDP may:
    // resends keep a lost answer from failing the honest request.
    PacedEngine t(2.0, AnswerPace{2.0, AnswerPace{}.minimumBytesPerSecond}, 2);
    for (std::uint16_t n = 0; n < 256; ++n) {
        t.engine.request(ConfirmedService::readProperty, readList,
                         routedDevice(router.endpoint(), n),
                         t.recorder.completion(std::to_string(n)));
    }
    // Every request the router is given is answered: its share is trickling.
    ASSERT_TRUE(t.recorder.waitUntil(
        [&](const std::vector<Delivery>&) { return server.segmentsSent() >= share; }, 10s));
    t.engine.request(ConfirmedService::writeProperty,
                     hex("0C 00 00 00 01 19 55 3E 44 00 00 00 00 3F"), localDevice(honest),
                     t.recorder.completion("honest"));

    const auto done = t.recorder.waitForCompletion("honest", 10s);
    ASSERT_TRUE(done);
    EXPECT_EQ(*done->result, DelverEngine::Result(DelverEngine::Response::simple()));
    // No trickle had ended: the honest request waited for none of them.
    for (const auto& delivery : t.recorder.deliveries()) {
        if (delivery.request == "honest") {
            break;
        }
        EXPECT_FALSE(delivery.result) << delivery.request;
    }
    std::set<std::uint8_t> invokeIDs;
    for (const auto& datagram : router.received()) {
        if (const auto id = FakeDevice::invokeIDOf(datagram.bytes)) {
            invokeIDs.insert(*id);
        }
    }
    EXPECT_EQ(invokeIDs.size(), share);
    t.engine.stop();
}

// Four hosts (routers with many devices each) trickle answers just above the pace floor, so that
// none of them ends for a long time. Together they may not take every invoke id: the ids kept for
// hosts that hold none stay free, and a device on a fifth host is answered at once, within one
// timeout, while every trickle still runs.
TEST(EngineSegmentPaceTest, SeveralTricklingHostsLeaveInvokeIDsForOthers) {
    const EngineLimits defaults;
    constexpr int routerCount = 4;
    constexpr std::uint16_t devicesPerRouter = 80;
    // One byte every 200 ms is five bytes a second; the floor here is two.
    const AnswerPace pace{2.0, 2.0};
    std::vector<std::unique_ptr<PacedServer>> servers;
    std::vector<std::unique_ptr<FakeDevice>> routers;
    for (std::uint32_t r = 0; r < routerCount; ++r) {
        servers.push_back(std::make_unique<PacedServer>(endless(1), 200ms));
        routers.push_back(std::make_unique<FakeDevice>(FakeDevice::Options{loopback + r}));
        routers.back()->setScript(servers.back()->script());
    }
    FakeDevice honest(FakeDevice::Options{loopback + routerCount});
    honest.setScript([](const ReceivedDatagram& datagram) {
        std::vector<Reply> replies;
        if (const auto id = FakeDevice::invokeIDOf(datagram.bytes)) {
            replies.push_back({answer::simpleACK(*id)});
        }
        return replies;
    });
    PacedEngine t(2.0, pace, 2);
    for (const auto& router : routers) {
        for (std::uint16_t n = 0; n < devicesPerRouter; ++n) {
            t.engine.request(ConfirmedService::readProperty, readList,
                             routedDevice(router->endpoint(), n), t.recorder.completion("trickle"));
        }
    }
    // The routers hold every id but the kept ones, each id with an answer trickling.
    const std::size_t held = DelverEngine::maxOutstanding - defaults.invokeIDsKeptForNewHosts;
    const auto segmentsSent = [&] {
        std::size_t sent = 0;
        for (const auto& server : servers) {
            sent += server->segmentsSent();
        }
        return sent;
    };
    ASSERT_TRUE(t.recorder.waitUntil(
        [&](const std::vector<Delivery>&) { return segmentsSent() >= held; }, 20s));
    t.engine.request(ConfirmedService::writeProperty,
                     hex("0C 00 00 00 01 19 55 3E 44 00 00 00 00 3F"), localDevice(honest),
                     t.recorder.completion("honest"));

    // Before the kept ids, the four routers held 64 each, all 256, and the request waited for
    // one of the trickles to end (70 minutes at the default limits).
    const auto done = t.recorder.waitForCompletion("honest", 2s);
    ASSERT_TRUE(done);
    EXPECT_EQ(*done->result, DelverEngine::Result(DelverEngine::Response::simple()));
    for (const auto& delivery : t.recorder.deliveries()) {
        if (delivery.request == "honest") {
            break;
        }
        EXPECT_FALSE(delivery.result) << delivery.request;
    }
    std::set<std::uint8_t> invokeIDs;
    for (const auto& router : routers) {
        std::set<std::uint8_t> own;
        for (const auto& datagram : router->received()) {
            if (const auto id = FakeDevice::invokeIDOf(datagram.bytes)) {
                own.insert(*id);
            }
        }
        EXPECT_LE(own.size(), defaults.outstandingPerHost);
        invokeIDs.insert(own.begin(), own.end());
    }
    EXPECT_EQ(invokeIDs.size(), held);
    t.engine.stop();
}

// 256 hosts trickle one answer each. Each holds no id when it asks, so each takes one, the kept
// ones too; but once their answers have been open a timeout, only 256 less the kept ids may go on
// as slow answers, and the others end with `busy`. A device on another host then has its answer,
// segmented too but quick, within a timeout, and the other trickles run on. Any number of hosts
// holds no more: each further one would take a freed id and end the same way.
TEST(EngineSegmentPaceTest, TricklingHostsLeaveTheKeptInvokeIDsWhateverTheirNumber) {
    const EngineLimits defaults;
    constexpr std::uint32_t hostCount = 256;
    const std::size_t slowAtMost = DelverEngine::maxOutstanding - defaults.invokeIDsKeptForNewHosts;
    constexpr auto trickle = 400ms;
    std::vector<std::unique_ptr<PacedServer>> servers;
    std::vector<std::unique_ptr<FakeDevice>> hosts;
    for (std::uint32_t h = 0; h < hostCount; ++h) {
        servers.push_back(std::make_unique<PacedServer>(endless(1), trickle));
        hosts.push_back(std::make_unique<FakeDevice>(FakeDevice::Options{loopback + h}));
        hosts.back()->setScript(servers.back()->script());
    }
    constexpr std::size_t honestSegments = 3;
    PacedServer honestServer(
        [](std::size_t index) -> std::optional<Bytes> {
            if (index >= honestSegments) {
                return std::nullopt;
            }
            return Bytes(100, static_cast<std::uint8_t>(index));
        },
        0ms);
    FakeDevice honest(FakeDevice::Options{loopback + hostCount});
    honest.setScript(honestServer.script());
    // No pace rule: only the bound on slow answers ends a trickle.
    PacedEngine t(2.0, AnswerPace{0.0, 0.0}, 2);
    for (std::uint32_t h = 0; h < hostCount; ++h) {
        t.engine.request(ConfirmedService::readProperty, readList, localDevice(*hosts[h]),
                         t.recorder.completion("trickle " + std::to_string(h)));
    }
    const auto trickling = [&](std::size_t segments) {
        for (const auto& server : servers) {
            if (server->segmentsSent() < segments) {
                return false;
            }
        }
        return true;
    };
    ASSERT_TRUE(
        t.recorder.waitUntil([&](const std::vector<Delivery>&) { return trickling(1); }, 20s));
    // Every id is held, each by an answer under way.
    std::set<std::uint8_t> invokeIDs;
    for (const auto& host : hosts) {
        for (const auto& datagram : host->received()) {
            if (const auto id = FakeDevice::invokeIDOf(datagram.bytes)) {
                invokeIDs.insert(*id);
            }
        }
    }
    EXPECT_EQ(invokeIDs.size(), DelverEngine::maxOutstanding);

    t.engine.request(ConfirmedService::readProperty, readList, localDevice(honest),
                     t.recorder.completion("honest"));
    // Before, every trickle went on as long as it liked (70 minutes at the default limits), and
    // the request waited for one of them to end.
    const auto done = t.recorder.waitForCompletion("honest", 10s);
    ASSERT_TRUE(done);
    Bytes expected;
    for (std::size_t i = 0; i < honestSegments; ++i) {
        expected.insert(expected.end(), 100, static_cast<std::uint8_t>(i));
    }
    EXPECT_EQ(*done->result, DelverEngine::Result(DelverEngine::Response::complex(expected)));

    // Every trickle has been open longer than a timeout and its next segment came: it ended, or
    // it goes on as one of the slow answers.
    const auto ended = [](const std::vector<Delivery>& deliveries, std::uint32_t h) {
        const std::string name = "trickle " + std::to_string(h);
        return std::any_of(deliveries.begin(), deliveries.end(),
                           [&](const Delivery& d) { return d.result && d.request == name; });
    };
    const std::size_t pastTheTimeout = 2s / trickle + 2;
    ASSERT_TRUE(t.recorder.waitUntil(
        [&](const std::vector<Delivery>& deliveries) {
            for (std::uint32_t h = 0; h < hostCount; ++h) {
                if (!ended(deliveries, h) && servers[h]->segmentsSent() < pastTheTimeout) {
                    return false;
                }
            }
            return true;
        },
        30s));
    t.settle();
    std::size_t busy = 0;
    for (const auto& delivery : t.recorder.deliveries()) {
        if (delivery.result && delivery.request != "honest") {
            EXPECT_EQ(*delivery.result, DelverEngine::Result(RequestFailure::busy()))
                << delivery.request;
            ++busy;
        }
    }
    EXPECT_EQ(busy, hostCount - slowAtMost);
    t.engine.stop();
}

// Segments that keep far above the pace still end when the answer's time is up: 200 bytes every
// 50 ms (4,000 bytes a second) end as a timeout 1.5 s after segment 0, while an answer complete
// within that time succeeds.
TEST(EngineSegmentPaceTest, AnAnswerEndsWhenItsTimeIsUp) {
    struct Case {
        const char* name;
        std::optional<std::size_t> segments;  // nothing: endless
    };
    const Case cases[] = {{"endless", std::nullopt}, {"ten segments", 10}};
    for (const auto& c : cases) {
        PacedServer server(
            [count = c.segments](std::size_t index) -> std::optional<Bytes> {
                if (count && index >= *count) {
                    return std::nullopt;
                }
                return Bytes(200, static_cast<std::uint8_t>(index));
            },
            50ms);
        FakeDevice device;
        device.setScript(server.script());
        // The pace rule set aside (a window of 1,000 timeouts): only the answer's time ends it.
        PacedEngine t(1.0, AnswerPace{1000.0, AnswerPace{}.minimumBytesPerSecond, 1500ms});
        t.engine.request(ConfirmedService::readProperty, readList, localDevice(device),
                         t.recorder.completion("answer"));
        const auto done = t.recorder.waitForCompletion("answer", 20s);
        ASSERT_TRUE(done) << c.name;
        if (!c.segments) {
            EXPECT_EQ(*done->result, DelverEngine::Result(RequestFailure::timeout())) << c.name;
            // Segment 0 followed the request by 50 ms; the answer's time began then.
            EXPECT_GE(secondsBetween(device.received().front().at, done->at), 1.5) << c.name;
            // The device saw the end: no segment went out after the last one acknowledged.
            std::this_thread::sleep_for(300ms);
            const std::size_t sent = server.segmentsSent();
            std::this_thread::sleep_for(300ms);
            EXPECT_EQ(server.segmentsSent(), sent) << c.name;
        } else {
            Bytes expected;
            for (std::size_t i = 0; i < *c.segments; ++i) {
                expected.insert(expected.end(), 200, static_cast<std::uint8_t>(i));
            }
            EXPECT_EQ(*done->result,
                      DelverEngine::Result(DelverEngine::Response::complex(expected)))
                << c.name;
        }
    }
}

}  // namespace
}  // namespace delver::test
