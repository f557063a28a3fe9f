#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/CallbackExecutor.h"
#include "engine/DelverEngine.h"

namespace delver::test {

// A callback executor with a thread of its own, standing in for the application's main thread.
class QueueExecutor : public CallbackExecutor {
  public:
    QueueExecutor();
    ~QueueExecutor() override;

    void post(std::function<void()> work) override;
    std::thread::id threadID() const { return thread_.get_id(); }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> work_;
    bool ending_ = false;
    std::thread thread_;
};

// What arrived on the callback executor, in order: events and request completions.
struct Delivery {
    std::optional<DelverEngine::Event> event;
    std::string request;  // the name of the completed request
    std::optional<DelverEngine::Result> result;
    std::chrono::steady_clock::time_point at;
    std::thread::id thread;

    const DelverEngine::Frame* frame() const {
        return event ? std::get_if<DelverEngine::Frame>(&*event) : nullptr;
    }
    const DiscoveredDevice* device() const {
        return event ? std::get_if<DiscoveredDevice>(&*event) : nullptr;
    }
    const DelverEngine::ChangeOfValue* changeOfValue() const {
        return event ? std::get_if<DelverEngine::ChangeOfValue>(&*event) : nullptr;
    }
};

// Records the events of an engine and the completions of the requests made through it.
class EngineRecorder {
  public:
    EngineRecorder();

    std::shared_ptr<QueueExecutor> executor() const { return executor_; }
    // For DelverEngine::setOnEvent.
    DelverEngine::EventHandler eventHandler();
    // A completion that records its result under `name`.
    DelverEngine::Completion completion(std::string name);

    std::vector<Delivery> deliveries() const;
    // Waits until `done` holds for the deliveries; false when the time (stretched by
    // test::watchdog) ran out.
    bool waitUntil(const std::function<bool(const std::vector<Delivery>&)>& done,
                   std::chrono::milliseconds timeout) const;
    // Waits for the completion of `name` and gives its delivery.
    std::optional<Delivery> waitForCompletion(const std::string& name,
                                              std::chrono::milliseconds timeout) const;
    std::size_t completionCount() const;

    // Lets everything posted so far run.
    void drain() const;

  private:
    void record(Delivery delivery);

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<Delivery> deliveries_;
    std::size_t completions_ = 0;
    // Last, so that it goes first and runs what is still posted while the records exist.
    std::shared_ptr<QueueExecutor> executor_;
};

// The frame of a delivery; throws std::logic_error when it holds something else.
const DelverEngine::Frame& frameOf(const Delivery& delivery);
const DiscoveredDevice& deviceOf(const Delivery& delivery);
const DelverEngine::ChangeOfValue& changeOfValueOf(const Delivery& delivery);

// The outgoing or incoming frames among the deliveries.
std::vector<DelverEngine::Frame> framesOf(const std::vector<Delivery>& deliveries, bool outgoing);

}  // namespace delver::test
