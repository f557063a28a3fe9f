// Handing freed heap memory back to the system after a burst.
#include "app/FreedMemory.h"

#include <malloc.h>

#include <utility>

namespace delver {

FreedMemory::FreedMemory(QObject* parent, std::function<void()> release)
    : QObject(parent), release_(std::move(release)) {
    if (!release_) {
        release_ = [] { ::malloc_trim(0); };
    }
    setObjectName("freedMemory");
    timer_.setSingleShot(true);
    timer_.setInterval(settleTime);
    connect(&timer_, &QTimer::timeout, this, [this] { release_(); });
}

void FreedMemory::releaseWhenSettled() {
    timer_.start();
}

}  // namespace delver
