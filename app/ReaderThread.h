// The worker thread on whose strands the model's device readers run.
#pragma once

#include <atomic>
#include <optional>
#include <thread>

#include "link/Asio.h"

namespace delver {

// One io_context run by one thread of its own for the readers' coroutines; each reader keeps
// its own strand of it. The readers only wait on the engine, so one thread serves many devices.
//
// Lifetime: `finish` lets the thread end once no work is left (every coroutine finished);
// `hasFinished` tells whether it has. The destructor stops whatever is left and joins.
class ReaderThread {
  public:
    ReaderThread();
    ~ReaderThread();
    ReaderThread(const ReaderThread&) = delete;
    ReaderThread& operator=(const ReaderThread&) = delete;

    asio::any_io_executor executor() { return context_.get_executor(); }

    // Any thread.
    void finish();
    bool hasFinished() const { return finished_.load(); }

  private:
    asio::io_context context_;
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> keepRunning_;
    std::atomic<bool> finished_{false};
    std::thread thread_;
};

}  // namespace delver
