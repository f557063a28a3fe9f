#pragma once

// Bounds that keep a misbehaving device, or an owner whose thread is busy, from costing the
// engine without end.

#include <chrono>
#include <cstddef>

namespace delver {

// The pace a segmented answer must keep, so that a device cannot hold a request, and with it an
// invoke id, by trickling empty, tiny, repeated or out-of-order segments.
//
// The rule: a segment that brings no new in-order data (out of order, repeated, or empty) does
// not start the request's timer again, so it ends `timeout` seconds after the last segment that
// did. Besides, from its first segment on, an answer is measured in consecutive windows of
// `windowInTimeouts` request timeouts (30 s at the default 3 s); a window that brought fewer than
// `minimumBytesPerSecond` × its length bytes of new in-order service data ends the request with
// `timeout` when the engine next hears of it (its next segment, or its timer). A trickle of
// one-byte segments therefore ends at most one window and one timeout after its first segment
// (33 s with the defaults, 42 s after the call when segment 0 came just before the last resend's
// timeout), while a link of 1,000 bytes per second has twenty times the floor.
struct AnswerPace {
    double windowInTimeouts = 10.0;
    double minimumBytesPerSecond = 50.0;

    // The window for a request timeout in seconds; zero (no pace rule) when either number is not
    // positive. Bounded so that it cannot overflow the clock.
    std::chrono::steady_clock::duration window(double timeoutSeconds) const;
};

struct EngineLimits {
    AnswerPace answerPace;
    // Items (events and completions) waiting on the callback executor beyond which frame and
    // change-of-value events are counted instead of queued, until the executor has caught up;
    // one DelverEngine::DroppedEvents then reports the counts. A frame is at most a few
    // kilobytes, so the frames waiting cost a few tens of megabytes at most.
    std::size_t callbackBacklog = 10'000;
};

}  // namespace delver
