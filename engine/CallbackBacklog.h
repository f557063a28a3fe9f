#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "engine/DiscoveredDevice.h"

namespace delver {

// Counts the engine's items (events and completions) that wait on the callback executor, and
// turns away the events that may be lost while too many wait: from the moment the backlog reaches
// its limit until the executor has caught up (the last item waiting has begun to run), frame and
// change-of-value events are counted instead of queued. Request completions are always queued.
// The counts are handed out once, to that last item, which reports them after itself: after
// everything queued before, and before anything queued after.
//
// Devices found wait once each: a device (instance and address) found again while its event
// waits adds nothing, and that event delivers the latest announcement. Beyond `deviceLimit`
// devices waiting, a new one is counted instead of queued (which also begins a stretch of
// counting, so its count is reported the same way).
//
// The devices turned away are also counted as they are, for the owner to read at once
// (`devicesTurnedAway`), long before the executor has caught up with what waits.
//
// Thread-safe: `admit` and `admitDevice` run on the engine's thread, `started` and `takeDevice`
// on the callback executor, `devicesTurnedAway` on any thread.
class CallbackBacklog {
  public:
    enum class Item : std::uint8_t { kept, frame, changeOfValue };

    struct Dropped {
        std::uint64_t frames = 0;
        std::uint64_t changesOfValue = 0;
        std::uint64_t devices = 0;
        bool any() const { return frames != 0 || changesOfValue != 0 || devices != 0; }
        friend bool operator==(const Dropped&, const Dropped&) = default;
    };

    // A limit of 0 is taken as 1.
    explicit CallbackBacklog(std::size_t limit, std::size_t deviceLimit = 200'000);

    // Whether the item may be posted; one turned away is counted. An admitted item must be
    // followed by exactly one `started` when it runs.
    bool admit(Item item);
    // An admitted item begins to run. Gives what was turned away when this item ends the
    // dropping, else nothing.
    Dropped started();

    // Whether an event for this device is to be posted: false when one for the same device
    // already waits (it now carries this announcement) or when it was counted. A posted one is
    // an admitted item like the others; when it runs, it takes the device with `takeDevice`.
    bool admitDevice(const DiscoveredDevice& device);
    // What became of a device found: an event queued, the announcement merged into the event that
    // waits for the device, or the device turned away (counted); `firstTurnedAway` when none was
    // turned away since `devicesTurnedAway` was last read: the owner is to be told of that one.
    enum class Admission : std::uint8_t { queued, merged, turnedAway, firstTurnedAway };
    Admission admitDeviceEvent(const DiscoveredDevice& device);
    // Every device turned away since the backlog was made, up to now. Reading it re-arms
    // `firstTurnedAway`.
    std::uint64_t devicesTurnedAway();
    // The latest announcement of the device whose event runs now; from here on the device may be
    // queued again. Nothing when no event of that device waits.
    std::optional<DiscoveredDevice> takeDevice(const DiscoveredDevice& device);

    std::size_t waiting() const;

  private:
    struct DeviceKey {
        std::uint32_t instance = 0;
        DeviceAddress address;
        friend bool operator==(const DeviceKey&, const DeviceKey&) = default;
    };
    struct DeviceKeyHash {
        std::size_t operator()(const DeviceKey& key) const noexcept;
    };

    const std::size_t limit_;
    const std::size_t deviceLimit_;
    mutable std::mutex mutex_;
    std::size_t waiting_ = 0;
    bool dropping_ = false;
    Dropped dropped_;
    std::uint64_t turnedAway_ = 0;
    bool turnedAwayTold_ = false;
    std::unordered_map<DeviceKey, DiscoveredDevice, DeviceKeyHash> waitingDevices_;
};

}  // namespace delver
