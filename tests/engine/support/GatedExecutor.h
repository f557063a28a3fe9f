#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/CallbackExecutor.h"

namespace delver::test {

// A callback executor with a thread of its own that can be held, standing in for an
// application's main thread that is busy elsewhere: while held, work piles up and nothing runs.
// It tells how much waits, and the most that ever waited.
class GatedExecutor : public CallbackExecutor {
  public:
    GatedExecutor();
    // Runs what is still waiting, then ends its thread.
    ~GatedExecutor() override;

    void post(std::function<void()> work) override;

    void hold();
    void release();
    std::size_t waiting() const;
    std::size_t mostWaiting() const;
    // Waits until nothing waits and nothing runs; false when the time ran out.
    bool waitUntilIdle(std::chrono::milliseconds timeout) const;

  private:
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::deque<std::function<void()>> work_;
    std::size_t mostWaiting_ = 0;
    bool held_ = false;
    bool running_ = false;
    bool ending_ = false;
    std::thread thread_;
};

}  // namespace delver::test
