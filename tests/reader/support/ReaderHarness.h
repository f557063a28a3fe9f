#pragma once

#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <stdexcept>
#include <thread>

#include "engine/DelverEngine.h"
#include "engine/DeviceReader.h"
#include "link/Asio.h"
#include "protocol/RequestFailure.h"
#include "tests/engine/support/EngineRecorder.h"
#include "tests/support/Watchdog.h"

namespace delver::test {

// A running engine on the BACnet port of the test's namespace, a worker thread for readers and a
// callback executor standing in for the model's thread. Short timeouts and no resends by default,
// so a silent device fails quickly.
class ReaderHarness {
  public:
    explicit ReaderHarness(double timeoutSeconds = 0.5, int retries = 0);
    ~ReaderHarness();
    ReaderHarness(const ReaderHarness&) = delete;
    ReaderHarness& operator=(const ReaderHarness&) = delete;

    const std::shared_ptr<DelverEngine>& engine() const { return engine_; }
    const std::shared_ptr<QueueExecutor>& callbacks() const { return callbacks_; }
    asio::any_io_executor workers() { return context_.get_executor(); }

    std::shared_ptr<DeviceReader> reader(DiscoveredDevice device) {
        return DeviceReader::create(engine_, std::move(device), workers());
    }

    // Runs the coroutine on the worker thread and waits for its end: its value, or its exception
    // rethrown. Throws std::runtime_error when it has not ended within `limit` (stretched by
    // test::watchdog).
    template <typename T>
    T run(asio::awaitable<T> operation,
          std::chrono::milliseconds limit = std::chrono::seconds(30)) {
        auto future = asio::co_spawn(context_, std::move(operation), asio::use_future);
        if (future.wait_for(watchdog(limit)) != std::future_status::ready) {
            throw std::runtime_error("the operation did not end in time");
        }
        return future.get();
    }

    // The RequestFailure that the operation ends with, or nothing when it succeeds.
    template <typename T>
    std::optional<RequestFailure> failureOf(asio::awaitable<T> operation) {
        try {
            run(std::move(operation));
        } catch (const RequestFailure& failure) {
            return failure;
        }
        return std::nullopt;
    }

  private:
    std::shared_ptr<QueueExecutor> callbacks_;
    asio::io_context context_;
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> keepRunning_;
    std::shared_ptr<DelverEngine> engine_;
    std::thread thread_;
};

}  // namespace delver::test
