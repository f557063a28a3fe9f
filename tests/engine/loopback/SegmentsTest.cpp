#include <gtest/gtest.h>

#include "tests/engine/support/Answers.h"
#include "tests/engine/support/EngineUnderTest.h"
#include "tests/engine/support/FakeDevice.h"
#include "tests/engine/support/SegmentedServer.h"

namespace delver::test {
namespace {

const Bytes readList = hex("0C 02 00 04 D2 19 4C");  // (device, 1234) object-list

DeviceAddress localDevice(const FakeDevice& device) {
    return DeviceAddress{device.endpoint(), std::nullopt};
}

// `count` small chunks whose bytes tell where they belong.
std::vector<Bytes> numberedChunks(std::size_t count) {
    std::vector<Bytes> chunks;
    for (std::size_t i = 0; i < count; ++i) {
        const auto n = static_cast<std::uint8_t>(i);
        chunks.push_back(Bytes{0xC4, 0x00, 0x00, 0x00, n});
    }
    return chunks;
}

Bytes joined(const std::vector<Bytes>& chunks) {
    Bytes all;
    for (const auto& chunk : chunks) {
        all.insert(all.end(), chunk.begin(), chunk.end());
    }
    return all;
}

DelverEngine::Result complex(Bytes data) {
    return DelverEngine::Response::complex(std::move(data));
}

// The device proposes a window; the engine acknowledges with the window it takes (0 counts as
// 1, more than 127 as 127) after segment 0, whenever a window is full, and after the last one.
TEST(EngineSegmentsTest, AcknowledgesWindowByWindow) {
    struct Case {
        std::uint8_t proposed;
        std::size_t segments;
        std::uint8_t actual;
        std::vector<std::uint8_t> acknowledged;
    };
    const Case cases[] = {
        {0, 4, 1, {0, 1, 2, 3}},
        {4, 10, 4, {0, 4, 8, 9}},
        {200, 10, 127, {0, 9}},
        // 300 segments: the numbers wrap, and segment 256, numbered 0 again, is acknowledged as
        // segment 0 is; the last is 299, numbered 43.
        {127, 300, 127, {0, 127, 254, 0, 43}},
    };
    for (const auto& c : cases) {
        const auto chunks = numberedChunks(c.segments);
        SegmentedServer server(chunks, c.proposed);
        FakeDevice device;
        device.setScript(server.script());
        EngineUnderTest t;
        t.engine.start();
        t.engine.request(ConfirmedService::readProperty, readList, localDevice(device),
                         t.recorder.completion("list"));
        const auto done = t.recorder.waitForCompletion("list", 5s);
        ASSERT_TRUE(done) << int(c.proposed);
        EXPECT_EQ(*done->result, complex(joined(chunks))) << int(c.proposed);
        // The last SegmentACK leaves before the completion, but may arrive after it.
        device.waitForReceived(1 + c.acknowledged.size(), 1s);
        std::vector<std::uint8_t> sequences;
        for (const auto& ack : segmentACKsIn(device.received())) {
            EXPECT_EQ(ack.invokeID, 0);
            EXPECT_EQ(ack.window, c.actual) << int(c.proposed);
            EXPECT_FALSE(ack.negative);
            sequences.push_back(ack.sequence);
        }
        EXPECT_EQ(sequences, c.acknowledged) << int(c.proposed);
    }
}

TEST(EngineSegmentsTest, SegmentACKBytes) {
    FakeDevice device;
    device.setScript([](const ReceivedDatagram& datagram) {
        std::vector<Reply> replies;
        if (const auto id = FakeDevice::invokeIDOf(datagram.bytes)) {
            replies.push_back({answer::segment(*id, 0, 2, true, hex("C4 00 00 00 01"))});
            replies.push_back({answer::segment(*id, 1, 2, true, hex("C4 00 00 00 02"))});
            replies.push_back({answer::segment(*id, 2, 2, false, hex("C4 00 00 00 03"))});
        }
        return replies;
    });
    EngineUnderTest t;
    t.engine.start();
    t.engine.request(ConfirmedService::readProperty, readList, localDevice(device),
                     t.recorder.completion("list"));
    ASSERT_TRUE(t.recorder.waitForCompletion("list", 2s));
    ASSERT_TRUE(device.waitForReceived(3, 1s));
    const auto received = device.received();
    ASSERT_EQ(received.size(), 3u);
    // Segment-ACK from the client (0x40), invoke 0, sequence, actual window 2.
    EXPECT_EQ(received[1].bytes, hex("81 0A 00 0A  01 00  40 00 00 02"));
    EXPECT_EQ(received[2].bytes, hex("81 0A 00 0A  01 00  40 00 02 02"));
}

// Segments that come out of order or twice are answered with a negative SegmentACK that names
// the last one taken in order; the answer goes on when the missing ones come.
TEST(EngineSegmentsTest, OutOfOrderAndRepeatedSegments) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::uint8_t, bool>> order;  // sequence, more follows
        std::vector<ReceivedSegmentACK> acks;
    };
    const Case cases[] = {
        {"3 before 2",
         {{0, true}, {1, true}, {3, true}, {2, true}, {3, false}},
         {{0, 0, 4, false}, {0, 1, 4, true}, {0, 3, 4, false}}},
        {"1 twice",
         {{0, true}, {1, true}, {1, true}, {2, false}},
         {{0, 0, 4, false}, {0, 1, 4, true}, {0, 2, 4, false}}},
        {"0 twice",
         {{0, true}, {0, true}, {1, false}},
         {{0, 0, 4, false}, {0, 0, 4, true}, {0, 1, 4, false}}},
    };
    for (const auto& c : cases) {
        FakeDevice device;
        device.setScript([&c](const ReceivedDatagram& datagram) {
            std::vector<Reply> replies;
            if (const auto id = FakeDevice::invokeIDOf(datagram.bytes)) {
                auto delay = 0ms;
                for (const auto& [sequence, more] : c.order) {
                    replies.push_back(
                        {answer::segment(*id, sequence, 4, more, Bytes{0x21, sequence}), delay});
                    delay += 20ms;
                }
            }
            return replies;
        });
        EngineUnderTest t;
        t.engine.start();
        t.engine.request(ConfirmedService::readProperty, readList, localDevice(device),
                         t.recorder.completion("list"));
        const auto done = t.recorder.waitForCompletion("list", 3s);
        ASSERT_TRUE(done) << c.name;
        Bytes expected;
        for (std::uint8_t i = 0; i <= c.acks.back().sequence; ++i) {
            expected.insert(expected.end(), {0x21, i});
        }
        EXPECT_EQ(*done->result, complex(expected)) << c.name;
        device.waitForReceived(1 + c.acks.size(), 1s);
        EXPECT_EQ(segmentACKsIn(device.received()), c.acks) << c.name;
    }
}

// An answer is taken up from its segment 0 only: one that starts with 2 is ignored.
TEST(EngineSegmentsTest, AnAnswerThatDoesNotStartAtZeroIsIgnored) {
    FakeDevice device;
    device.setScript([](const ReceivedDatagram& datagram) {
        std::vector<Reply> replies;
        if (const auto id = FakeDevice::invokeIDOf(datagram.bytes)) {
            replies.push_back({answer::segment(*id, 2, 4, true, hex("21 02"))});
        }
        return replies;
    });
    EngineUnderTest t{DelverEngine::Configuration(bacnetPort, 0.3, 0)};
    t.engine.start();
    t.engine.request(ConfirmedService::readProperty, readList, localDevice(device),
                     t.recorder.completion("list"));
    const auto done = t.recorder.waitForCompletion("list", 2s);
    ASSERT_TRUE(done);
    EXPECT_EQ(*done->result, DelverEngine::Result(RequestFailure::timeout()));
    EXPECT_EQ(device.received().size(), 1u);  // the request; no SegmentACK
}

// Once segments arrive, the timer running out ends the request at once, without a resend.
TEST(EngineSegmentsTest, SilenceBetweenSegmentsIsATimeout) {
    FakeDevice device;
    device.setScript([](const ReceivedDatagram& datagram) {
        std::vector<Reply> replies;
        if (const auto id = FakeDevice::invokeIDOf(datagram.bytes)) {
            replies.push_back({answer::segment(*id, 0, 4, true, hex("21 00"))});
        }
        return replies;
    });
    EngineUnderTest t{DelverEngine::Configuration(bacnetPort, 0.3, 2)};
    t.engine.start();
    t.engine.request(ConfirmedService::readProperty, readList, localDevice(device),
                     t.recorder.completion("list"));
    const auto done = t.recorder.waitForCompletion("list", 3s);
    ASSERT_TRUE(done);
    EXPECT_EQ(*done->result, DelverEngine::Result(RequestFailure::timeout()));
    const auto received = device.received();
    ASSERT_EQ(received.size(), 2u);  // the request and the SegmentACK of segment 0
    const double waited =
        std::chrono::duration<double, std::milli>(done->at - received[1].at).count();
    EXPECT_GE(waited, 285);
    EXPECT_LE(waited, 450);
}

// Service data of up to 4,000,000 bytes is joined; one byte more fails as malformed, and the
// segment that crossed the limit is not acknowledged.
TEST(EngineSegmentsTest, SegmentedAnswersAreLimitedTo4000000Bytes) {
    for (const std::size_t total : {std::size_t{4'000'000}, std::size_t{4'000'001}}) {
        std::vector<Bytes> chunks;
        for (std::size_t offset = 0; offset < total; offset += 1400) {
            Bytes chunk(std::min<std::size_t>(1400, total - offset));
            for (std::size_t i = 0; i < chunk.size(); ++i) {
                chunk[i] = static_cast<std::uint8_t>((offset + i) * 7);
            }
            chunks.push_back(std::move(chunk));
        }
        SegmentedServer server(chunks, 16);
        FakeDevice device;
        device.setScript(server.script());
        EngineUnderTest t{DelverEngine::Configuration(bacnetPort, 2.0, 0)};
        t.engine.start();
        t.engine.request(ConfirmedService::readProperty, readList, localDevice(device),
                         t.recorder.completion("big"));
        const auto done = t.recorder.waitForCompletion("big", 20s);
        ASSERT_TRUE(done) << total;
        std::this_thread::sleep_for(100ms);
        const auto acks = segmentACKsIn(device.received());
        ASSERT_FALSE(acks.empty());
        const auto last = static_cast<std::uint8_t>(chunks.size() - 1);
        if (total == 4'000'000) {
            EXPECT_EQ(*done->result, complex(joined(chunks)));
            EXPECT_EQ(acks.back().sequence, last);
        } else {
            EXPECT_EQ(*done->result, DelverEngine::Result(RequestFailure::malformed()));
            EXPECT_NE(acks.back().sequence, last);
        }
    }
}

}  // namespace
}  // namespace delver::test
