// A collector of datagrams and helpers that run an io_context until something has happened.
#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <vector>

#include "link/Asio.h"
#include "link/UDPLink.h"
#include "protocol/IPEndpoint.h"
#include "tests/support/Watchdog.h"

namespace delver {

inline constexpr std::uint32_t loopback = IPEndpoint::loopbackAddress;

struct Received {
    Bytes bytes;
    IPEndpoint sender;
    friend bool operator==(const Received&, const Received&) = default;
};

// Keeps what a link hands over.
class Collector {
  public:
    UDPLink::Handler handler() {
        return [this](Bytes bytes, IPEndpoint sender) {
            std::lock_guard lock(mutex_);
            received_.push_back({std::move(bytes), sender});
        };
    }
    std::vector<Received> received() const {
        std::lock_guard lock(mutex_);
        return received_;
    }
    void clear() {
        std::lock_guard lock(mutex_);
        received_.clear();
    }
    std::size_t count() const {
        std::lock_guard lock(mutex_);
        return received_.size();
    }

  private:
    mutable std::mutex mutex_;
    std::vector<Received> received_;
};

// Runs the context on this thread until `done` holds or the deadline has passed; gives `done`.
inline bool runUntilDeadline(asio::io_context& context, const std::function<bool()>& done,
                             std::chrono::steady_clock::time_point deadline) {
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        if (context.stopped()) {
            context.restart();
        }
        context.run_one_for(std::chrono::milliseconds(10));
    }
    return done();
}

// Runs the context on this thread until `done` holds or the time (stretched by test::watchdog)
// is up; gives `done`.
inline bool runUntil(asio::io_context& context, const std::function<bool()>& done,
                     std::chrono::milliseconds timeout = std::chrono::seconds(3)) {
    return runUntilDeadline(context, done,
                            std::chrono::steady_clock::now() + test::watchdog(timeout));
}

// Runs the context for a while, exactly, for tests that show something does not arrive.
inline void runFor(asio::io_context& context, std::chrono::milliseconds time) {
    runUntilDeadline(
        context, [] { return false; }, std::chrono::steady_clock::now() + time);
}

}  // namespace delver
