#pragma once

// The engine's private records, shared by its source files only.

#include <mutex>

#include "engine/DelverEngine.h"
#include "engine/SegmentReassembly.h"

namespace delver {

// One confirmed request, from its call until its completion has been posted.
struct DelverEngine::Transaction {
    Transaction(asio::io_context& context, RequestDatagram request, Completion done)
        : device(std::move(request.device)),
          datagram(std::move(request.bytes)),
          invokeIDAt(request.invokeIDAt),
          completion(std::move(done)),
          timer(context) {}

    const DeviceAddress device;
    // What every send of it sends, whole; the invoke id is set in place at launch.
    Bytes datagram;
    const std::size_t invokeIDAt;
    const Completion completion;
    // Completed on the engine's thread instead of the callback executor: the completion only
    // hands the result on to an executor of its own (an awaiting coroutine's).
    bool direct = false;

    std::uint8_t invokeID = 0;
    // Its place among the transactions waiting for an invoke id.
    std::uint64_t ticket = 0;
    int retriesLeft = 0;
    asio::steady_timer timer;
    // Counts the armings of `timer`: a wait that had already run out when the timer was armed
    // again or cancelled still calls its handler, which must then do nothing.
    std::uint64_t arming = 0;

    // A segmented answer; its rules are set when the request is enqueued.
    SegmentReassembly reassembly;
};

// The event hook, shared with the event work items, which hold it weakly: once the engine is
// gone, events still waiting on the callback executor are dropped.
struct DelverEngine::EventHook {
    mutable std::mutex mutex;
    EventHandler handler;
    std::function<void()> turnedAway;
};

}  // namespace delver
