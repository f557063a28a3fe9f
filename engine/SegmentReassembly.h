#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "protocol/APDU.h"
#include "protocol/Bytes.h"

namespace delver {

// The client's side of one segmented ComplexACK: takes its segments in order, says when to send
// a SegmentACK (positive or negative), joins the service data and keeps the answer to its size
// limit and its pace (see AnswerPace). A value type without clock or I/O of its own: the caller
// passes the time of each segment and does what each step says.
class SegmentReassembly {
  public:
    using Clock = std::chrono::steady_clock;

    struct Rules {
        std::size_t maxBytes = 0;
        // Zero: no pace rule.
        Clock::duration paceWindow = Clock::duration::zero();
        double minimumBytesPerSecond = 0.0;
        // How long an answer may take from its first segment on; zero or less: no bound.
        Clock::duration longestAnswer = Clock::duration::zero();
    };

    enum class Outcome : std::uint8_t {
        ignored,     // before segment 0: the answer is not taken up, nothing is sent
        outOfOrder,  // not the segment expected next: a negative SegmentACK, nothing kept
        accepted,    // taken, more follow
        complete,    // the last segment taken: the data is whole
        tooLarge,    // the data would grow beyond `maxBytes`
        tooSlow,     // a pace window closed with too little data in it, or the answer's time
                     // ran out
    };

    struct Step {
        Outcome outcome = Outcome::ignored;
        // The sequence number a SegmentACK names, when one is to be sent.
        std::optional<std::uint8_t> acknowledge;
        bool negative = false;
        // New in-order data arrived: the request's timer starts again. Nothing else renews it.
        bool progressed = false;
    };

    SegmentReassembly() = default;
    explicit SegmentReassembly(Rules rules) : rules_(rules) {}

    // One segment of the answer with its service data, received at `now`. After `complete`,
    // `tooLarge` or `tooSlow` the answer is over and further segments must not be passed in.
    Step receive(const APDU::Segment& segment, ByteView data, Clock::time_point now);

    // Segment 0 has been taken: the answer has begun.
    bool receiving() const { return receiving_; }
    // When segment 0 was taken; meaningful only while `receiving`.
    Clock::time_point began() const { return answerStart_; }
    // When the answer's time runs out: `longestAnswer` after segment 0. Nothing before segment 0,
    // or without a bound.
    std::optional<Clock::time_point> deadline() const;
    // The actual window size: the one proposed with segment 0, 0 taken as 1, at most 127.
    std::uint8_t window() const { return window_; }
    std::size_t size() const { return data_.size(); }
    // The joined service data; leaves the reassembly empty.
    Bytes take() { return std::move(data_); }

  private:
    // Closes the pace windows that ended before `now`; false when one of them fell short.
    bool keepsPace(Clock::time_point now);

    Rules rules_;
    Bytes data_;
    bool receiving_ = false;
    std::uint8_t window_ = 1;
    std::uint8_t nextSequence_ = 0;
    int unacknowledged_ = 0;
    Clock::time_point answerStart_;
    Clock::time_point paceWindowStart_;
    std::size_t paceWindowBytes_ = 0;
};

}  // namespace delver
