/*
 * Drives the engine's confirmed-request transactions against fake devices over loopback and checks
 * resends and timeouts, how each kind of answer ends a request, the bytes and invoke ids sent, one
 * outstanding request per device, matching of answers by endpoint and invoke id, and how stop,
 * restart and destruction end requests. Each test builds an EngineUnderTest from a Configuration
 * of port, timeout in seconds and retry count, starts it, and names each request's completion in
 * the recorder. A FakeDevice script turns each received datagram into delayed replies, and the
 * device keeps timestamped copies of what it received. The tests then wait on the recorder and
 * compare those copies, results and intervals.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "tests/engine/support/Answers.h"
#include "tests/engine/support/EngineUnderTest.h"
#include "tests/engine/support/FakeDevice.h"

namespace delver::test {
namespace {

using Clock = std::chrono::steady_clock;

// ReadProperty of device 1234, object-name: [0] (device, 1234), [1] 77.
const Bytes readName = hex("0C 02 00 04 D2 19 4D");

// With no network address the request goes to the endpoint itself, so its NPDU control byte
// carries no destination (0x04 here, 0x24 for the routed requests below).
DeviceAddress localDevice(const FakeDevice& device) {
    return DeviceAddress{device.endpoint(), std::nullopt};
}

// Answers every confirmed request with `make(invoke id)`, after `delay`.
FakeDevice::Script answering(std::function<Bytes(std::uint8_t)> make,
                             std::chrono::milliseconds delay = 0ms) {
    // Datagrams in which invokeIDOf finds no invoke id get no reply, so only confirmed requests
    // are answered.
    return [make = std::move(make), delay](const ReceivedDatagram& datagram) {
        std::vector<Reply> replies;
        if (const auto id = FakeDevice::invokeIDOf(datagram.bytes)) {
            replies.push_back({make(*id), delay});
        }
        return replies;
    };
}

// Kept as a double so sub-millisecond differences survive; a `to` earlier than `from` gives a
// negative value.
double millisecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Needs a delivery that carries a result, and a result that holds a RequestFailure; std::get
// throws std::bad_variant_access if it holds a Response.
const RequestFailure& failureOf(const Delivery& delivery) {
    return std::get<RequestFailure>(*delivery.result);
}

// A timer never runs out early; on a busy machine it may run out late.
void expectInterval(double milliseconds, double timeout, const std::string& what) {
    // The lower bound allows 15 ms of timestamp jitter between threads and the upper bound half
    // the timeout again; for 0.4 s that accepts 385 to 600 ms.
    EXPECT_GE(milliseconds, 1000 * timeout - 15) << what;
    EXPECT_LE(milliseconds, 1500 * timeout) << what;
}

// A silent device: each send arrives `timeout` after the one before, with the same bytes and
// invoke id, and the request fails `timeout` after the last send.
TEST(EngineTransactionTest, ResendsThenTimesOut) {
    struct Case {
        double timeout;
        int retries;
    };
    // With 0.4 s and 2 retries, three sends go out at about 0, 0.4 and 0.8 s and the failure comes
    // at about 1.2 s; with 0 retries there is one send and the failure at 0.4 s.
    const Case cases[] = {{0.4, 2}, {0.4, 0}, {0.3, 3}};
    for (const auto& c : cases) {
        FakeDevice device;
        EngineUnderTest t(DelverEngine::Configuration(bacnetPort, c.timeout, c.retries));
        t.engine.start();
        t.engine.request(ConfirmedService::readProperty, readName, localDevice(device),
                         t.recorder.completion("silent"));
        const auto done = t.recorder.waitForCompletion("silent", 5s);
        ASSERT_TRUE(done);
        EXPECT_EQ(failureOf(*done), RequestFailure::timeout());
        const auto sends = device.received();
        // One first send plus one per retry.
        ASSERT_EQ(sends.size(), static_cast<std::size_t>(1 + c.retries));
        for (std::size_t i = 1; i < sends.size(); ++i) {
            // A resend repeats the first send byte for byte, invoke id included.
            EXPECT_EQ(sends[i].bytes, sends[0].bytes);
            expectInterval(millisecondsBetween(sends[i - 1].at, sends[i].at), c.timeout,
                           "send " + std::to_string(i));
        }
        expectInterval(millisecondsBetween(sends.back().at, done->at), c.timeout, "timeout");
        // framesOf with true picks from the recorder's deliveries the frames matching the sends,
        // one for each datagram the device got.
        EXPECT_EQ(framesOf(t.recorder.deliveries(), true).size(), sends.size());
    }
}

// The defaults: sends at 0, 3 and 6 s, timeout at 9 s.
TEST(EngineTransactionTest, ResendsThenTimesOutWithTheDefaults) {
    FakeDevice device;
    // With only the port given the defaults apply: a 3 s timeout and two retries, so the failure
    // comes near 9 s, inside the 15 s wait.
    EngineUnderTest t{DelverEngine::Configuration(bacnetPort)};
    t.engine.start();
    t.engine.request(ConfirmedService::readProperty, readName, localDevice(device),
                     t.recorder.completion("silent"));
    const auto done = t.recorder.waitForCompletion("silent", 15s);
    ASSERT_TRUE(done);
    EXPECT_EQ(failureOf(*done), RequestFailure::timeout());
    const auto sends = device.received();
    ASSERT_EQ(sends.size(), 3u);
    expectInterval(millisecondsBetween(sends[0].at, sends[1].at), 3.0, "second send");
    expectInterval(millisecondsBetween(sends[1].at, sends[2].at), 3.0, "third send");
    expectInterval(millisecondsBetween(sends[2].at, done->at), 3.0, "timeout");
}

// A timeout far beyond what the timer's clock can count (a stored setting is not range-checked)
// waits as long as it can rather than running out at once.
TEST(EngineTransactionTest, AnEnormousTimeoutDoesNotRunOutAtOnce) {
    // Each value, infinity included, must behave as a very long wait with one retry still pending.
    for (const double timeout : {1e13, 9.2e15, std::numeric_limits<double>::infinity()}) {
        FakeDevice device;
        EngineUnderTest t(DelverEngine::Configuration(bacnetPort, timeout, 1));
        t.engine.start();
        t.engine.request(ConfirmedService::readProperty, readName, localDevice(device),
                         t.recorder.completion("patient"));
        ASSERT_TRUE(device.waitForReceived(1, 2s)) << timeout;
        // 300 ms without a completion or a second send shows the timer neither ran out at once nor
        // fired a resend.
        std::this_thread::sleep_for(300ms);
        t.settle();
        EXPECT_EQ(t.recorder.completionCount(), 0u) << timeout;
        EXPECT_EQ(device.received().size(), 1u) << timeout;
        // Stopping is what ends the request here, so it must end as notRunning.
        t.engine.stop();
        const auto done = t.recorder.waitForCompletion("patient", 2s);
        ASSERT_TRUE(done);
        EXPECT_EQ(failureOf(*done), RequestFailure::notRunning()) << timeout;
    }
}

// Each kind of answer maps to one result; a fresh device per case shares one engine.
TEST(EngineTransactionTest, EndsAsTheAnswerSays) {
    struct Case {
        const char* name;
        std::function<Bytes(std::uint8_t)> answer;
        DelverEngine::Result expected;
    };
    const Case cases[] = {
        {"simple-ACK", [](std::uint8_t id) { return answer::simpleACK(id); },
         DelverEngine::Response::simple()},
        {"complex-ACK",
         [](std::uint8_t id) {
             return answer::complexACK(id, hex("0C 02 00 04 D2 19 4D 3E 21 05 3F"));
         },
         DelverEngine::Response::complex(hex("0C 02 00 04 D2 19 4D 3E 21 05 3F"))},
        // Error class property (2), code unknown-property (32).
        {"error", [](std::uint8_t id) { return answer::error(id, 2, 32); },
         RequestFailure::error(2, 32)},
        {"reject", [](std::uint8_t id) { return answer::reject(id, 9); },
         RequestFailure::reject(9)},
        {"abort from the server", [](std::uint8_t id) { return answer::abort(id, 4); },
         RequestFailure::abort(4)},
        {"abort from a client", [](std::uint8_t id) { return answer::abort(id, 1, false); },
         RequestFailure::abort(1)},
    };
    // A 2 s timeout with no retries makes a missed answer show as a timeout within the 3 s wait
    // instead of a resend.
    EngineUnderTest t(DelverEngine::Configuration(bacnetPort, 2.0, 0));
    t.engine.start();
    for (const auto& c : cases) {
        FakeDevice device;
        device.setScript(answering(c.answer));
        t.engine.request(ConfirmedService::readProperty, readName, localDevice(device),
                         t.recorder.completion(c.name));
        const auto done = t.recorder.waitForCompletion(c.name, 3s);
        ASSERT_TRUE(done) << c.name;
        EXPECT_EQ(*done->result, c.expected) << c.name;
        // Exactly one send per case: no answer kind led to a resend.
        EXPECT_EQ(device.received().size(), 1u) << c.name;
    }
}

TEST(EngineTransactionTest, RequestBytesAndInvokeIDs) {
    FakeDevice device;
    device.setScript(answering(answer::simpleACK));
    EngineUnderTest t;
    t.engine.start();
    for (int i = 0; i < 2; ++i) {
        const std::string name = "r" + std::to_string(i);
        t.engine.request(ConfirmedService::readProperty, readName, localDevice(device),
                         t.recorder.completion(name));
        ASSERT_TRUE(t.recorder.waitForCompletion(name, 2s));
    }
    const auto sent = device.received();
    ASSERT_EQ(sent.size(), 2u);
    // Unicast, expecting a reply, confirmed request 0x02 0x75, invoke 0 then 1, ReadProperty.
    EXPECT_EQ(sent[0].bytes, hex("81 0A 00 11  01 04  02 75 00 0C  0C 02 00 04 D2 19 4D"));
    // Same bytes as the first send but invoke id 1: ids count up from 0 for each new request.
    EXPECT_EQ(sent[1].bytes, hex("81 0A 00 11  01 04  02 75 01 0C  0C 02 00 04 D2 19 4D"));
}

// Ids 0 and 1 stay in use while the counter wraps: the request after 255 gets 2.
TEST(EngineTransactionTest, InvokeIDsSkipThoseInUseAfterTheWrap) {
    // The two routed requests hold ids 0 and 1 for the whole test, since the device never answers
    // them and the 30 s timeout with no retries outlasts the loop.
    FakeDevice device;
    // Answers only requests to the device itself, not those addressed behind it as a router.
    device.setScript([](const ReceivedDatagram& datagram) {
        std::vector<Reply> replies;
        const auto id = FakeDevice::invokeIDOf(datagram.bytes);
        // Byte 5 is the NPDU control after the four BVLC bytes and the version; routed requests
        // carry 0x24 there and stay unanswered.
        if (id && datagram.bytes[5] == 0x04) {
            replies.push_back({answer::simpleACK(*id)});
        }
        return replies;
    });
    EngineUnderTest t(DelverEngine::Configuration(bacnetPort, 30.0, 0));
    t.engine.start();
    // Networks 1 and 2 make two distinct devices, so both requests go out at once and take ids 0
    // and 1.
    for (std::uint8_t network : {1, 2}) {
        t.engine.request(ConfirmedService::readProperty, readName,
                         DeviceAddress{device.endpoint(), NetworkAddress{network, {0x01}}},
                         t.recorder.completion("routed"));
    }
    ASSERT_TRUE(device.waitForReceived(2, 2s));
    // Sequential local requests take ids 2 through 255, then the counter wraps.
    for (int i = 0; i < 255; ++i) {
        const std::string name = "local" + std::to_string(i);
        t.engine.request(ConfirmedService::readProperty, readName, localDevice(device),
                         t.recorder.completion(name));
        ASSERT_TRUE(t.recorder.waitForCompletion(name, 2s)) << i;
    }
    const auto sent = device.received();
    // Two routed sends plus 255 local ones.
    ASSERT_EQ(sent.size(), 257u);
    EXPECT_EQ(FakeDevice::invokeIDOf(sent[0].bytes), 0);
    EXPECT_EQ(FakeDevice::invokeIDOf(sent[1].bytes), 1);
    for (std::size_t i = 2; i < 256; ++i) {
        EXPECT_EQ(FakeDevice::invokeIDOf(sent[i].bytes), i);
    }
    // After 255 the counter wraps to 0; 0 and 1 are still in use, and 2 is free again because its
    // request completed, so the last request gets 2.
    EXPECT_EQ(FakeDevice::invokeIDOf(sent[256].bytes), 2);
}

TEST(EngineTransactionTest, OneRequestAtATimePerDevice) {
    FakeDevice device;
    // Each answer comes 150 ms late, so the second request can only go out after the first is
    // answered.
    device.setScript(answering(answer::simpleACK, 150ms));
    EngineUnderTest t;
    t.engine.start();
    t.engine.request(ConfirmedService::writeProperty, {}, localDevice(device),
                     t.recorder.completion("first"));
    t.engine.request(ConfirmedService::writeProperty, {}, localDevice(device),
                     t.recorder.completion("second"));
    ASSERT_TRUE(t.recorder.waitForCompletion("second", 3s));
    const auto sent = device.received();
    ASSERT_EQ(sent.size(), 2u);
    // 140 rather than 150 allows for timestamp jitter.
    EXPECT_GE(millisecondsBetween(sent[0].at, sent[1].at), 140);
    std::vector<std::string> order;
    for (const auto& delivery : t.recorder.deliveries()) {
        // Deliveries without a result are skipped; only completions give the order.
        if (delivery.result) {
            order.push_back(delivery.request);
        }
    }
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
}

// Two devices behind one router are two devices: both requests go out at once.
TEST(EngineTransactionTest, DevicesBehindOneRouterRunInParallel) {
    FakeDevice router;
    router.setScript(answering(answer::simpleACK, 300ms));
    EngineUnderTest t;
    t.engine.start();
    t.engine.request(ConfirmedService::readProperty, readName,
                     DeviceAddress{router.endpoint(), NetworkAddress{5, {0x11}}},
                     t.recorder.completion("five"));
    t.engine.request(ConfirmedService::readProperty, readName,
                     DeviceAddress{router.endpoint(), NetworkAddress{6, {0x11}}},
                     t.recorder.completion("six"));
    ASSERT_TRUE(router.waitForReceived(2, 2s));
    const auto sent = router.received();
    // Each answer takes 300 ms, so a gap under 200 ms shows the second send did not wait for the
    // first answer.
    EXPECT_LT(millisecondsBetween(sent[0].at, sent[1].at), 200);
    // NPDU control 0x24 with DNET 5 and 6, DLEN 1, DADR 11, hop count 255.
    EXPECT_EQ(sent[0].bytes,
              hex("81 0A 00 16  01 24 00 05 01 11 FF  02 75 00 0C  0C 02 00 04 D2 19 4D"));
    EXPECT_EQ(sent[1].bytes,
              hex("81 0A 00 16  01 24 00 06 01 11 FF  02 75 01 0C  0C 02 00 04 D2 19 4D"));
    // The answers carry no source network; they are matched by invoke id and endpoint.
    ASSERT_TRUE(t.recorder.waitForCompletion("five", 2s));
    ASSERT_TRUE(t.recorder.waitForCompletion("six", 2s));
}

// Right invoke id, wrong sender: another port of the device's host, or another host.
TEST(EngineTransactionTest, AnswersFromAnotherEndpointAreIgnored) {
    for (const std::uint32_t otherHost : {loopback, loopback + 1}) {
        // Outlives the device, whose thread sends through it.
        FakeDevice impostor({otherHost, 0, false});
        FakeDevice device;
        const IPEndpoint engineEndpoint{loopback, bacnetPort};
        device.setScript([&](const ReceivedDatagram& datagram) {
            std::vector<Reply> replies;
            if (const auto id = FakeDevice::invokeIDOf(datagram.bytes)) {
                // The impostor's simple-ACK with the right invoke id arrives first; the
                // complex-ACK expected below proves it was dropped and the real answer, 200 ms
                // later, ended the request.
                impostor.send(answer::simpleACK(*id), engineEndpoint);
                replies.push_back({answer::complexACK(*id, hex("0C 02 00 04 D2")), 200ms});
            }
            return replies;
        });
        // One second with no retries leaves room for the 200 ms delay and fails fast if the real
        // answer is lost.
        EngineUnderTest t(DelverEngine::Configuration(bacnetPort, 1.0, 0));
        t.engine.start();
        t.engine.request(ConfirmedService::readProperty, readName, localDevice(device),
                         t.recorder.completion("r"));
        const auto done = t.recorder.waitForCompletion("r", 3s);
        ASSERT_TRUE(done);
        EXPECT_EQ(*done->result,
                  DelverEngine::Result(DelverEngine::Response::complex(hex("0C 02 00 04 D2"))))
            << IPEndpoint::addressText(otherHost);
    }
}

// A repeated answer finds no transaction; the next request is not confused by it.
TEST(EngineTransactionTest, ARepeatedAnswerEndsOnlyItsOwnRequest) {
    FakeDevice device;
    device.setScript([](const ReceivedDatagram& datagram) {
        std::vector<Reply> replies;
        if (const auto id = FakeDevice::invokeIDOf(datagram.bytes)) {
            const Bytes data{0x21, *id};
            replies.push_back({answer::complexACK(*id, data)});
            // The copy of answer 0 arrives 20 ms later, when request 0 has ended and request 1 may
            // be outstanding, so it must not be taken for request 1.
            replies.push_back({answer::complexACK(*id, data), 20ms});
        }
        return replies;
    });
    EngineUnderTest t;
    t.engine.start();
    t.engine.request(ConfirmedService::readProperty, readName, localDevice(device),
                     t.recorder.completion("first"));
    t.engine.request(ConfirmedService::readProperty, readName, localDevice(device),
                     t.recorder.completion("second"));
    const auto second = t.recorder.waitForCompletion("second", 2s);
    ASSERT_TRUE(second);
    std::this_thread::sleep_for(100ms);
    t.settle();
    // Two completions only: the repeated answers ended nothing more.
    EXPECT_EQ(t.recorder.completionCount(), 2u);
    // Data 21 01 is the answer made for invoke id 1, so the second request ended with its own
    // answer.
    EXPECT_EQ(*second->result, DelverEngine::Result(DelverEngine::Response::complex(hex("21 01"))));
}

TEST(EngineTransactionTest, StoppingEndsEveryRequestAsNotRunning) {
    FakeDevice device;
    EngineUnderTest t(DelverEngine::Configuration(bacnetPort, 30.0, 0));
    // A request before start completes at once as notRunning and sends nothing.
    t.engine.request(ConfirmedService::readProperty, readName, localDevice(device),
                     t.recorder.completion("before start"));
    const auto early = t.recorder.waitForCompletion("before start", 2s);
    ASSERT_TRUE(early);
    EXPECT_EQ(failureOf(*early), RequestFailure::notRunning());

    t.engine.start();
    t.engine.request(ConfirmedService::readProperty, readName, localDevice(device),
                     t.recorder.completion("outstanding"));
    t.engine.request(ConfirmedService::readProperty, readName, localDevice(device),
                     t.recorder.completion("waiting"));
    // Only one send: "waiting" queues behind "outstanding" for the same device.
    ASSERT_TRUE(device.waitForReceived(1, 2s));
    t.engine.stop();
    t.settle();
    std::vector<std::string> order;
    for (const auto& delivery : t.recorder.deliveries()) {
        if (delivery.result) {
            EXPECT_EQ(failureOf(delivery), RequestFailure::notRunning()) << delivery.request;
            order.push_back(delivery.request);
        }
    }
    // Queued requests end after the outstanding one, in the order they were made.
    EXPECT_EQ(order, (std::vector<std::string>{"before start", "outstanding", "waiting"}));

    // A start while a request is outstanding ends it the same way, and runs on.
    t.engine.start();
    t.engine.request(ConfirmedService::readProperty, readName, localDevice(device),
                     t.recorder.completion("restarted"));
    ASSERT_TRUE(device.waitForReceived(2, 2s));
    // A second start while running ends the outstanding request but keeps the engine running.
    t.engine.start();
    const auto restarted = t.recorder.waitForCompletion("restarted", 2s);
    ASSERT_TRUE(restarted);
    EXPECT_EQ(failureOf(*restarted), RequestFailure::notRunning());
    EXPECT_TRUE(t.engine.isRunning());
    // A late answer to it finds nothing.
    device.send(answer::simpleACK(FakeDevice::invokeIDOf(device.received()[1].bytes).value()),
                IPEndpoint{loopback, bacnetPort});
    // The late answer uses the id of the restarted request, the second datagram the device
    // received.
    t.settle();
    // Four completions: before start, outstanding, waiting and restarted; the late answer adds
    // none.
    EXPECT_EQ(t.recorder.completionCount(), 4u);
}

TEST(EngineTransactionTest, DestroyingTheEngineEndsEveryRequestAsNotRunning) {
    FakeDevice device;
    EngineRecorder recorder;
    {
        // Built directly so it is destroyed at the end of this block while the recorder, which
        // owns the executor, lives on.
        DelverEngine engine(DelverEngine::Configuration(bacnetPort, 30.0, 0), recorder.executor());
        engine.start();
        engine.request(ConfirmedService::readProperty, readName, localDevice(device),
                       recorder.completion("outstanding"));
        engine.request(ConfirmedService::readProperty, readName, localDevice(device),
                       recorder.completion("waiting"));
        ASSERT_TRUE(device.waitForReceived(1, 2s));
        // Posted after the first send, this request too must be ended by the destructor.
        engine.request(ConfirmedService::readProperty, readName, localDevice(device),
                       recorder.completion("posted last"));
    }
    // Every request, including the last one posted, completes as notRunning after destruction.
    for (const char* name : {"outstanding", "waiting", "posted last"}) {
        const auto done = recorder.waitForCompletion(name, 2s);
        ASSERT_TRUE(done) << name;
        EXPECT_EQ(failureOf(*done), RequestFailure::notRunning()) << name;
    }
}

}  // namespace
}  // namespace delver::test
