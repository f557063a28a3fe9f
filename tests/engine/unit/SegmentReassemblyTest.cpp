#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/EngineLimits.h"
#include "engine/SegmentReassembly.h"

namespace delver {
namespace {

using namespace std::chrono_literals;
using Clock = SegmentReassembly::Clock;
using Outcome = SegmentReassembly::Outcome;

const Clock::time_point start{};

// A reassembly without a pace rule, for what the order of segments does.
SegmentReassembly unpaced(std::size_t maxBytes = 4'000'000) {
    return SegmentReassembly(SegmentReassembly::Rules{maxBytes, Clock::duration::zero(), 0.0});
}

APDU::Segment segment(std::uint8_t sequence, bool more, std::uint8_t window = 4) {
    return APDU::Segment{sequence, window, more};
}

// What the engine does for each segment, in order: the SegmentACKs it sends (negative ones
// marked) and which segments renew the request's timer.
TEST(SegmentReassemblyTest, AcknowledgesInOrderSegmentsWindowByWindow) {
    struct Arrival {
        std::uint8_t sequence;
        bool more;
        std::size_t bytes;
        Outcome outcome;
        std::optional<std::uint8_t> acknowledge;
        bool negative;
        bool progressed;
    };
    struct Case {
        const char* name;
        std::uint8_t proposedWindow;
        std::vector<Arrival> arrivals;
        std::uint8_t actualWindow;
    };
    const Case cases[] = {
        {"window 2",
         2,
         {{0, true, 3, Outcome::accepted, 0, false, true},
          {1, true, 3, Outcome::accepted, std::nullopt, false, true},
          {2, true, 3, Outcome::accepted, 2, false, true},
          {3, false, 3, Outcome::complete, 3, false, true}},
         2},
        {"an answer begins at 0 only",
         4,
         {{2, true, 3, Outcome::ignored, std::nullopt, false, false},
          {0, false, 3, Outcome::complete, 0, false, true}},
         4},
        {"out of order and repeated: negative ACK of the last in order, no progress",
         4,
         {{0, true, 3, Outcome::accepted, 0, false, true},
          {1, true, 3, Outcome::accepted, std::nullopt, false, true},
          {3, true, 3, Outcome::outOfOrder, 1, true, false},
          {1, true, 3, Outcome::outOfOrder, 1, true, false},
          {0, true, 3, Outcome::outOfOrder, 1, true, false},
          {2, true, 3, Outcome::accepted, std::nullopt, false, true},
          {3, false, 3, Outcome::complete, 3, false, true}},
         4},
        {"empty segments are taken but renew nothing",
         1,
         {{0, true, 0, Outcome::accepted, 0, false, false},
          {1, true, 2, Outcome::accepted, 1, false, true},
          {2, true, 0, Outcome::accepted, 2, false, false},
          {3, false, 0, Outcome::complete, 3, false, false}},
         1},
        {"window 0 is taken as 1", 0, {{0, false, 1, Outcome::complete, 0, false, true}}, 1},
        {"window 200 is taken as 127",
         200,
         {{0, false, 1, Outcome::complete, 0, false, true}},
         127},
    };
    for (const auto& c : cases) {
        SegmentReassembly reassembly = unpaced();
        std::size_t kept = 0;
        for (std::size_t i = 0; i < c.arrivals.size(); ++i) {
            const Arrival& a = c.arrivals[i];
            const Bytes data(a.bytes, static_cast<std::uint8_t>(a.sequence + 1));
            const auto step =
                reassembly.receive(segment(a.sequence, a.more, c.proposedWindow), data, start);
            EXPECT_EQ(step.outcome, a.outcome) << c.name << " #" << i;
            EXPECT_EQ(step.acknowledge, a.acknowledge) << c.name << " #" << i;
            EXPECT_EQ(step.negative, a.negative) << c.name << " #" << i;
            EXPECT_EQ(step.progressed, a.progressed) << c.name << " #" << i;
            if (a.outcome == Outcome::accepted || a.outcome == Outcome::complete) {
                kept += a.bytes;
            }
        }
        EXPECT_EQ(reassembly.window(), c.actualWindow) << c.name;
        EXPECT_EQ(reassembly.take().size(), kept) << c.name;
    }
}

// After 256 segments the numbers wrap: segment 256 is numbered 0 and expected as such, and one
// out of order then names 255 as the last taken in order.
TEST(SegmentReassemblyTest, SequenceNumbersWrap) {
    SegmentReassembly reassembly = unpaced();
    for (int i = 0; i < 256; ++i) {
        const auto step = reassembly.receive(segment(static_cast<std::uint8_t>(i), true, 127),
                                             Bytes{static_cast<std::uint8_t>(i)}, start);
        ASSERT_EQ(step.outcome, Outcome::accepted) << i;
    }
    const auto outOfOrder = reassembly.receive(segment(5, true, 127), Bytes{1}, start);
    EXPECT_EQ(outOfOrder.outcome, Outcome::outOfOrder);
    EXPECT_EQ(outOfOrder.acknowledge, 255);
    const auto wrapped = reassembly.receive(segment(0, false, 127), Bytes{0xAA}, start);
    EXPECT_EQ(wrapped.outcome, Outcome::complete);
    const Bytes data = reassembly.take();
    ASSERT_EQ(data.size(), 257u);
    EXPECT_EQ(data[255], 255);
    EXPECT_EQ(data[256], 0xAA);
}

// The limit bounds what is held: data up to it is joined, a segment that would cross it ends
// the answer without being kept or acknowledged.
TEST(SegmentReassemblyTest, DataIsLimited) {
    for (const std::size_t last : {std::size_t{4}, std::size_t{5}}) {
        SegmentReassembly reassembly = unpaced(10);
        EXPECT_EQ(reassembly.receive(segment(0, true), Bytes(6, 1), start).outcome,
                  Outcome::accepted);
        const auto step = reassembly.receive(segment(1, false), Bytes(last, 2), start);
        if (last == 4) {
            EXPECT_EQ(step.outcome, Outcome::complete);
            EXPECT_EQ(reassembly.size(), 10u);
        } else {
            EXPECT_EQ(step.outcome, Outcome::tooLarge);
            EXPECT_FALSE(step.acknowledge);
            EXPECT_EQ(reassembly.size(), 6u);
        }
    }
}

// Segments of `bytes` every `period` from `start`, endless; the time from segment 0 to the
// first segment refused as too slow, or nothing when none is within `horizon`.
std::optional<Clock::duration> timeToRefusal(SegmentReassembly reassembly, std::size_t bytes,
                                             Clock::duration period, Clock::duration horizon) {
    const Bytes data(bytes, 0x21);
    std::size_t index = 0;
    for (Clock::duration at{}; at <= horizon; at += period, ++index) {
        const auto step = reassembly.receive(segment(static_cast<std::uint8_t>(index), true, 1),
                                             data, start + at);
        if (step.outcome == Outcome::tooSlow) {
            return at;
        }
        EXPECT_EQ(step.outcome, Outcome::accepted);
    }
    return std::nullopt;
}

SegmentReassembly pacedAsTheEngineDoes(AnswerPace pace, double timeoutSeconds) {
    return SegmentReassembly(SegmentReassembly::Rules{4'000'000'000, pace.window(timeoutSeconds),
                                                      pace.minimumBytesPerSecond});
}

// At the engine's defaults (3 s timeout): slow but real links never fall below the pace, while a
// trickle of one-byte segments inside the timeout is refused within one 30 s window and one
// timeout of its first segment, so within a minute of the call even when segment 0 came just
// before the third send's timeout (9 s).
TEST(SegmentReassemblyTest, DefaultPaceLetsSlowLinksThroughAndEndsTrickles) {
    const AnswerPace defaults;
    const double timeout = 3.0;
    EXPECT_EQ(defaults.window(timeout), std::chrono::duration_cast<Clock::duration>(30s));

    struct Link {
        const char* name;
        std::size_t bytes;
        Clock::duration period;
    };
    const Link slowLinks[] = {
        {"9,600 baud router, 480-byte segments", 480, 500ms},
        {"9,600 baud router, 200-byte segments", 200, 200ms},
        {"small segments of a 50-byte device", 40, 250ms},
        {"one 480-byte segment per 2.9 s", 480, 2900ms},
    };
    for (const auto& link : slowLinks) {
        EXPECT_FALSE(timeToRefusal(pacedAsTheEngineDoes(defaults, timeout), link.bytes, link.period,
                                   std::chrono::duration_cast<Clock::duration>(10min)))
            << link.name;
    }

    const Link trickles[] = {
        {"one byte per 2.9 s", 1, 2900ms},
        {"one byte per 100 ms", 1, 100ms},
        {"40 bytes per 2.9 s", 40, 2900ms},
    };
    for (const auto& trickle : trickles) {
        const auto refused = timeToRefusal(pacedAsTheEngineDoes(defaults, timeout), trickle.bytes,
                                           trickle.period, 10min);
        ASSERT_TRUE(refused) << trickle.name;
        EXPECT_GE(*refused, 30s) << trickle.name;
        EXPECT_LE(*refused, 33s) << trickle.name;
        EXPECT_LT(9s + *refused, 60s) << trickle.name;
    }
}

// Credit does not carry over: a fast start is followed by windows that must each keep the pace.
TEST(SegmentReassemblyTest, EachWindowMustKeepThePace) {
    const SegmentReassembly::Rules rules{4'000'000, 10s, 100.0};  // 1,000 bytes per window
    SegmentReassembly reassembly(rules);
    EXPECT_EQ(reassembly.receive(segment(0, true, 1), Bytes(100'000, 1), start).outcome,
              Outcome::accepted);
    // Second window (10 s to 20 s): 999 bytes, one short.
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(reassembly
                      .receive(segment(static_cast<std::uint8_t>(1 + i), true, 1),
                               Bytes(i == 0 ? 199 : 100, 1), start + 10s + i * 1s)
                      .outcome,
                  Outcome::accepted)
            << i;
    }
    EXPECT_EQ(reassembly.receive(segment(10, true, 1), Bytes(100, 1), start + 20s).outcome,
              Outcome::tooSlow);

    // A window with nothing in it, passed over entirely, falls short too.
    SegmentReassembly stalled(rules);
    stalled.receive(segment(0, true, 1), Bytes(5'000, 1), start);
    EXPECT_EQ(stalled.receive(segment(1, true, 1), Bytes(5'000, 1), start + 25s).outcome,
              Outcome::tooSlow);

    // Exactly the floor is enough.
    SegmentReassembly atTheFloor(rules);
    atTheFloor.receive(segment(0, true, 1), Bytes(1'000, 1), start);
    EXPECT_EQ(atTheFloor.receive(segment(1, false, 1), Bytes(1, 1), start + 10s).outcome,
              Outcome::complete);
}

TEST(SegmentReassemblyTest, PaceWindowFollowsTheTimeout) {
    const AnswerPace pace;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    EXPECT_EQ(pace.window(0.5), std::chrono::duration_cast<Clock::duration>(5s));
    // No rule where there is no sound window; a window beyond the clock's reach is bounded.
    for (const double timeout : {0.0, -3.0, nan}) {
        EXPECT_EQ(pace.window(timeout), Clock::duration::zero()) << timeout;
    }
    for (const double timeout : {1e12, infinity}) {
        EXPECT_GT(pace.window(timeout), std::chrono::duration_cast<Clock::duration>(24h * 365))
            << timeout;
        EXPECT_GT(pace.window(timeout), Clock::duration::zero()) << timeout;
    }
    EXPECT_EQ((AnswerPace{-10.0, 50.0}.window(-3.0)), Clock::duration::zero());
    EXPECT_EQ((AnswerPace{10.0, 0.0}.window(3.0)), Clock::duration::zero());
}

// An answer's time runs from its first segment: every segment, in order or not, that arrives
// once it is up ends the answer, however much data came; before segment 0 nothing runs.
TEST(SegmentReassemblyTest, AnAnswerEndsWhenItsTimeIsUp) {
    const SegmentReassembly::Rules rules{4'000'000, Clock::duration::zero(), 0.0, 10s};
    SegmentReassembly reassembly(rules);
    EXPECT_FALSE(reassembly.deadline());
    EXPECT_EQ(reassembly.receive(segment(3, true), Bytes(10, 1), start).outcome, Outcome::ignored);
    EXPECT_FALSE(reassembly.deadline());

    const auto begun = start + 5s;
    EXPECT_EQ(reassembly.receive(segment(0, true), Bytes(100'000, 1), begun).outcome,
              Outcome::accepted);
    EXPECT_EQ(reassembly.deadline(), begun + 10s);
    EXPECT_EQ(reassembly.receive(segment(1, true), Bytes(100'000, 1), begun + 10s - 1ns).outcome,
              Outcome::accepted);
    for (const std::uint8_t sequence : {std::uint8_t{2}, std::uint8_t{7}}) {
        SegmentReassembly late = reassembly;
        const auto step = late.receive(segment(sequence, false), Bytes(1, 1), begun + 10s);
        EXPECT_EQ(step.outcome, Outcome::tooSlow) << int{sequence};
        EXPECT_FALSE(step.acknowledge) << int{sequence};
    }

    // Without a bound, or with one beyond the clock's reach, there is no deadline.
    const Clock::duration unbound[] = {Clock::duration::zero(), -1s, Clock::duration::max()};
    for (const Clock::duration longest : unbound) {
        SegmentReassembly unbounded(
            SegmentReassembly::Rules{4'000'000, Clock::duration::zero(), 0.0, longest});
        unbounded.receive(segment(0, true), Bytes(1, 1), begun);
        EXPECT_FALSE(unbounded.deadline()) << longest.count();
        EXPECT_EQ(unbounded.receive(segment(1, false), Bytes(1, 1), begun + 24h * 365).outcome,
                  Outcome::complete)
            << longest.count();
    }
}

// At the engine's defaults (3 s timeout): the largest answer taken, 4,000,000 bytes, completes over
// a 9,600-baud line (480-byte segments, 960 bytes a second), while a trickle just above the pace
// floor, which would take 22 hours for as much, ends when the answer's time is up, 70 minutes
// after its first segment.
TEST(SegmentReassemblyTest, DefaultTimeLetsTheSlowestLinkThroughAndEndsTrickles) {
    const AnswerPace defaults;
    const auto rules = SegmentReassembly::Rules{
        4'000'000, defaults.window(3.0), defaults.minimumBytesPerSecond, defaults.longestAnswer};
    SegmentReassembly slowest(rules);
    constexpr std::size_t segments = 4'000'000 / 480;
    Outcome last = Outcome::ignored;
    for (std::size_t i = 0; i < segments; ++i) {
        last = slowest
                   .receive(segment(static_cast<std::uint8_t>(i), i + 1 < segments, 1),
                            Bytes(480, 1), start + i * 500ms)
                   .outcome;
        if (last != Outcome::accepted) {
            break;
        }
    }
    EXPECT_EQ(last, Outcome::complete);
    EXPECT_EQ(slowest.size(), segments * 480);

    // 60 bytes a second, in one segment a second.
    const auto refused =
        timeToRefusal(SegmentReassembly(rules), 60, std::chrono::duration_cast<Clock::duration>(1s),
                      std::chrono::duration_cast<Clock::duration>(24h));
    ASSERT_TRUE(refused);
    EXPECT_EQ(*refused, std::chrono::duration_cast<Clock::duration>(70min));
}

}  // namespace
}  // namespace delver
