#include "engine/CallbackBacklog.h"

#include <algorithm>

namespace delver {

CallbackBacklog::CallbackBacklog(std::size_t limit) : limit_(std::max<std::size_t>(limit, 1)) {}

bool CallbackBacklog::admit(Item item) {
    std::lock_guard lock(mutex_);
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
    if (!dropping_ || waiting_ > 0) {
        return Dropped{};
    }
    dropping_ = false;
    const Dropped dropped = dropped_;
    dropped_ = Dropped{};
    return dropped;
}

std::size_t CallbackBacklog::waiting() const {
    std::lock_guard lock(mutex_);
    return waiting_;
}

}  // namespace delver
