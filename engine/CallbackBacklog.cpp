/*
 * Implements the backlog's bookkeeping under one mutex. admit and admitDeviceEvent raise the
 * waiting count, or, once a limit is reached, set the dropping flag and count what they turn away.
 * started lowers the count, and only when it reaches zero during a dropping stretch does it hand
 * out the counts and reset them. Device events are keyed by instance and address in a map that
 * holds each device's latest announcement until takeDevice removes it.
 */
#include "engine/CallbackBacklog.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "protocol/Hashing.h"

namespace delver {

// Clamping to 1 means the first item is always admitted; with a limit of 0, waiting_ >= limit_
// would hold at once and every frame would be turned away.
CallbackBacklog::CallbackBacklog(std::size_t limit, std::size_t deviceLimit)
    : limit_(std::max<std::size_t>(limit, 1)),
      deviceLimit_(std::max<std::size_t>(deviceLimit, 1)) {}

std::size_t CallbackBacklog::DeviceKeyHash::operator()(const DeviceKey& key) const noexcept {
    std::size_t seed = std::hash<DeviceAddress>{}(key.address);
    hashCombine(seed, key.instance);
    return seed;
}

bool CallbackBacklog::admit(Item item) {
    std::lock_guard lock(mutex_);
    // Once dropping_ is set, frames and changes of value stay turned away even after waiting_
    // falls below the limit, until started sees the count reach zero. Kept items always pass and
    // are counted as waiting.
    if (item != Item::kept && (dropping_ || waiting_ >= limit_)) {
        dropping_ = true;
        if (item == Item::frame) {
            ++dropped_.frames;
        } else {
            ++dropped_.changesOfValue;
        }
        return false;
    }
    ++waiting_;
    return true;
}

CallbackBacklog::Dropped CallbackBacklog::started() {
    std::lock_guard lock(mutex_);
    if (waiting_ > 0) {
        --waiting_;
    }
    // Only the item that empties the backlog during a dropping stretch takes the counts and zeroes
    // them, so each turned-away item is reported exactly once.
    if (!dropping_ || waiting_ > 0) {
        return Dropped{};
    }
    dropping_ = false;
    const Dropped dropped = dropped_;
    dropped_ = Dropped{};
    return dropped;
}

bool CallbackBacklog::admitDevice(const DiscoveredDevice& device) {
    return admitDeviceEvent(device) == Admission::queued;
}

CallbackBacklog::Admission CallbackBacklog::admitDeviceEvent(const DiscoveredDevice& device) {
    std::lock_guard lock(mutex_);
    DeviceKey key{device.instance, device.address};
    // A merged announcement leaves waiting_ unchanged, since the event already queued for the
    // device is counted.
    if (const auto found = waitingDevices_.find(key); found != waitingDevices_.end()) {
        found->second = device;
        return Admission::merged;
    }
    if (waitingDevices_.size() >= deviceLimit_) {
        dropping_ = true;
        ++dropped_.devices;
        ++turnedAway_;
        // std::exchange returns the old flag and sets it, so only the first device turned away
        // since devicesTurnedAway was last read yields firstTurnedAway.
        return std::exchange(turnedAwayTold_, true) ? Admission::turnedAway
                                                    : Admission::firstTurnedAway;
    }
    waitingDevices_.emplace(std::move(key), device);
    ++waiting_;
    return Admission::queued;
}

std::uint64_t CallbackBacklog::devicesTurnedAway() {
    std::lock_guard lock(mutex_);
    turnedAwayTold_ = false;
    return turnedAway_;
}

std::optional<DiscoveredDevice> CallbackBacklog::takeDevice(const DiscoveredDevice& device) {
    std::lock_guard lock(mutex_);
    const auto found = waitingDevices_.find(DeviceKey{device.instance, device.address});
    if (found == waitingDevices_.end()) {
        return std::nullopt;
    }
    DiscoveredDevice latest = std::move(found->second);
    waitingDevices_.erase(found);
    return latest;
}

std::size_t CallbackBacklog::waiting() const {
    std::lock_guard lock(mutex_);
    return waiting_;
}

}  // namespace delver
