/*
 * Drives one engine through every source of callbacks and checks that each delivery ran on the
 * recorder's executor thread. The sources are a request before start(), an I-Am, an answered and a
 * timed-out request, a request cut off by stop(), and one cut off by destruction. Waits on the
 * silent device's datagram count ensure each request was really sent before the engine is stopped
 * or destroyed.
 */
#include <gtest/gtest.h>

#include "tests/engine/support/Answers.h"
#include "tests/engine/support/EngineUnderTest.h"
#include "tests/engine/support/FakeDevice.h"

// Events and completions run on the owner's executor only, never on the engine's own thread,
// whatever produced them: a datagram, an answer, a timer, a stop or the engine's destruction.
namespace delver::test {
namespace {

// ReadProperty of device 1234, object-name: [0] (device, 1234), [1] 77.
const Bytes readName = hex("0C 02 00 04 D2 19 4D");
// I-Am of device 1234: object id (device 1234), max APDU 1476, segmented-both, vendor 7.
const Bytes iAm1234 = hex("81 0A 00 14  01 00  10 00  C4 02 00 04 D2  22 05 C4  91 00  21 07");

TEST(EngineDeliveryThreadTest, EverythingArrivesOnTheCallbackExecutor) {
    FakeDevice answering;
    answering.setScript([](const ReceivedDatagram& datagram) {
        std::vector<Reply> replies;
        if (const auto id = FakeDevice::invokeIDOf(datagram.bytes)) {
            replies.push_back({answer::simpleACK(*id)});
        }
        return replies;
    });
    FakeDevice silent;
    const DeviceAddress answeringAddress{answering.endpoint(), std::nullopt};
    const DeviceAddress silentAddress{silent.endpoint(), std::nullopt};

    EngineRecorder recorder;
    {
        // The engine lives only in this block, so leaving the block destroys it while "destroyed"
        // is still waiting.
        DelverEngine engine(DelverEngine::Configuration(bacnetPort, 0.2, 0), recorder.executor());
        engine.setOnEvent(recorder.eventHandler());
        // Issued before start(); its completion is still one of the five counted below.
        engine.request(ConfirmedService::readProperty, readName, silentAddress,
                       recorder.completion("before start"));
        engine.start();
        answering.send(iAm1234, IPEndpoint{loopback, bacnetPort});
        engine.request(ConfirmedService::readProperty, readName, answeringAddress,
                       recorder.completion("answered"));
        engine.request(ConfirmedService::readProperty, readName, silentAddress,
                       recorder.completion("timed out"));
        ASSERT_TRUE(recorder.waitForCompletion("timed out", 2s));
        engine.request(ConfirmedService::readProperty, readName, silentAddress,
                       recorder.completion("stopped"));
        // The second datagram at the silent device is "stopped" (the first was "timed out"), so
        // stop() comes only after it was sent.
        ASSERT_TRUE(silent.waitForReceived(2, 2s));
        engine.stop();
        engine.start();
        engine.request(ConfirmedService::readProperty, readName, silentAddress,
                       recorder.completion("destroyed"));
        // The third datagram is "destroyed", so the engine is destroyed with that request
        // outstanding.
        ASSERT_TRUE(silent.waitForReceived(3, 2s));
    }
    ASSERT_TRUE(recorder.waitForCompletion("destroyed", 2s));
    recorder.drain();

    const auto all = recorder.deliveries();
    bool sawDevice = false;
    std::size_t incoming = 0;
    for (const auto& delivery : all) {
        EXPECT_EQ(delivery.thread, recorder.executor()->threadID()) << delivery.request;
        sawDevice = sawDevice || delivery.device() != nullptr;
        incoming += delivery.frame() && !delivery.frame()->outgoing ? 1 : 0;
    }
    // Five completions: before start, answered, timed out, stopped and destroyed.
    EXPECT_EQ(recorder.completionCount(), 5u);
    EXPECT_TRUE(sawDevice);
    EXPECT_EQ(incoming, 2u);  // the I-Am and the answer
}

}  // namespace
}  // namespace delver::test
