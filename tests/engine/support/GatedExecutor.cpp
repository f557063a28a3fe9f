/*
 * Runs posted callbacks one at a time, in posting order, on a thread of its own, and lets a test
 * hold that thread so that work piles up. All state sits under one mutex, and one condition
 * variable wakes both the worker and waitUntilIdle whenever the queue, the hold or running_
 * changes. Destruction lifts any hold, so the worker drains the queue before it returns.
 */
#include "tests/engine/support/GatedExecutor.h"

#include <algorithm>

#include "tests/support/Watchdog.h"

namespace delver::test {

GatedExecutor::GatedExecutor()
    : thread_([this] {
          std::unique_lock lock(mutex_);
          while (true) {
              // While held the worker sleeps even with work queued; once ending and not held, it
              // wakes even with an empty queue.
              changed_.wait(lock,
                            [this] { return (ending_ && !held_) || (!held_ && !work_.empty()); });
              // Only an empty queue ends the loop, so at ending whatever still waits runs first.
              if (work_.empty()) {
                  return;
              }
              auto work = std::move(work_.front());
              work_.pop_front();
              running_ = true;
              // The lock is dropped around the work, so the work itself may post or hold without
              // deadlocking on mutex_.
              lock.unlock();
              work();
              lock.lock();
              running_ = false;
              // Wakes waitUntilIdle, which needs running_ to be false, not only an empty queue.
              changed_.notify_all();
          }
      }) {}

GatedExecutor::~GatedExecutor() {
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
        // Clearing held_ keeps join from blocking forever on an executor that was left held.
        held_ = false;
    }
    changed_.notify_all();
    thread_.join();
}

void GatedExecutor::post(std::function<void()> work) {
    {
        std::lock_guard lock(mutex_);
        work_.push_back(std::move(work));
        // Measured right after the push: three posts while held give 3.
        mostWaiting_ = std::max(mostWaiting_, work_.size());
    }
    changed_.notify_all();
}

void GatedExecutor::hold() {
    std::lock_guard lock(mutex_);
    held_ = true;
}

void GatedExecutor::release() {
    {
        std::lock_guard lock(mutex_);
        held_ = false;
    }
    changed_.notify_all();
}

std::size_t GatedExecutor::waiting() const {
    std::lock_guard lock(mutex_);
    return work_.size();
}

std::size_t GatedExecutor::mostWaiting() const {
    std::lock_guard lock(mutex_);
    return mostWaiting_;
}

bool GatedExecutor::waitUntilIdle(std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    // Work already taken from the queue but still running does not count as idle.
    return changed_.wait_for(lock, watchdog(timeout), [&] { return work_.empty() && !running_; });
}

}  // namespace delver::test
