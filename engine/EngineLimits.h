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
//
// Keeping the pace is not enough to go on forever: an answer also ends with `timeout` once
// `longestAnswer` has passed since its first segment. A trickle just above the floor would
// otherwise hold its request for up to 22 hours (4,000,000 bytes at 50 bytes a second). The bound
// is the time the slowest link a BACnet device is commonly reached over, a 9,600-baud serial line
// (MS/TP: 960 bytes a second at ten bits a byte), needs for the largest answer the engine takes:
// 4,000,000 bytes in 4,167 s, rounded up to 70 minutes. So no answer that a real device could
// send within the size limit is cut short, however slow its link.
struct AnswerPace {
    double windowInTimeouts = 10.0;
    double minimumBytesPerSecond = 50.0;
    // Zero or less: no bound.
    std::chrono::steady_clock::duration longestAnswer = std::chrono::minutes(70);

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
    // Devices found whose events wait on the callback executor beyond which a newly found device
    // is counted instead of queued (reported with the frames). A device found again while its
    // event waits adds nothing, so only distinct devices count: 200,000, twice the largest site
    // the device list takes in whole from one Who-Is (100,000 devices answering at once), at a
    // few hundred bytes each while they wait, less than each costs once listed.
    std::size_t deviceBacklog = 200'000;
    // Requests outstanding at once to devices on one IP address (a host, or a router with the
    // devices behind it); more wait for one of them to end. So one host, however many devices or
    // ports it announces, can hold at most a quarter of the 256 invoke ids, and the others stay
    // free for other hosts. A router's devices share its link anyway: 64 at once keep it busy.
    // Taken as at least 1.
    std::size_t outstandingPerHost = 64;
    // Invoke ids kept for hosts that hold none: while no more than this many are free, a host
    // with a request outstanding waits for another id, and only a host without one takes it.
    //
    // They are kept from slow answers too. A segmented answer still open one request timeout
    // after its first segment is slow: a device on the network it answers over sends its whole
    // answer in far less, the timeout being what it is given to answer at all. A slow answer may
    // hold its id for `answerPace.longestAnswer`, so at most 256 less this many are open at once,
    // however many hosts send them; one that turns slow beyond that ends with `busy` at its next
    // segment, at most two timeouts after its first. Trickling hosts thus hold at most 256 less
    // this many ids together, and the others turn over within a few timeouts, each going first to
    // a host that holds none.
    std::size_t invokeIDsKeptForNewHosts = 32;
};

}  // namespace delver
