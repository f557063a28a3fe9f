#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>

namespace delver {

// Counts the engine's items (events and completions) that wait on the callback executor, and
// turns away the events that may be lost while too many wait: from the moment the backlog reaches
// its limit until the executor has caught up (the last item waiting has begun to run), frame and
// change-of-value events are counted instead of queued. Devices found and request completions are
// always queued. The counts are handed out once, to that last item, which reports them after
// itself: after everything queued before, and before anything queued after.
//
// Thread-safe: `admit` runs on the engine's thread, `started` on the callback executor.
class CallbackBacklog {
  public:
    enum class Item : std::uint8_t { kept, frame, changeOfValue };

    struct Dropped {
        std::uint64_t frames = 0;
        std::uint64_t changesOfValue = 0;
        bool any() const { return frames != 0 || changesOfValue != 0; }
        friend bool operator==(const Dropped&, const Dropped&) = default;
    };

    // A limit of 0 is taken as 1.
    explicit CallbackBacklog(std::size_t limit);

    // Whether the item may be posted; one turned away is counted. An admitted item must be
    // followed by exactly one `started` when it runs.
    bool admit(Item item);
    // An admitted item begins to run. Gives what was turned away when this item ends the
    // dropping, else nothing.
    Dropped started();

    std::size_t waiting() const;

  private:
    const std::size_t limit_;
    mutable std::mutex mutex_;
    std::size_t waiting_ = 0;
    bool dropping_ = false;
    Dropped dropped_;
};

}  // namespace delver
