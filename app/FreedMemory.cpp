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
    connect(&timer_, &QTimer::timeout, this, [this] { startRelease(); });
}

FreedMemory::~FreedMemory() {
    if (worker_.joinable()) {
        worker_.join();
    }
}

void FreedMemory::releaseWhenSettled() {
    timer_.start();
}

void FreedMemory::startRelease() {
    if (releasing_.load()) {
        // The one running may have passed over what was freed since: one more once it ends.
        timer_.start();
        return;
    }
    if (worker_.joinable()) {
        worker_.join();  // ended already
    }
    releasing_.store(true);
    worker_ = std::thread([this] {
        release_();
        releasing_.store(false);
    });
}

}  // namespace delver
