/*
 * Records what an engine delivers on a callback executor and lets tests block until it has
 * arrived. QueueExecutor runs posted work in order on one worker thread. EngineRecorder hands out
 * an event handler and named completions; each call appends a Delivery stamped with the time and
 * the calling thread, under one mutex, and wakes any waiter. Tests wait on that condition through
 * waitUntil or waitForCompletion. drain posts a marker so that everything posted before it has
 * run.
 */
#include "tests/engine/support/EngineRecorder.h"

#include <future>
#include <stdexcept>

#include "tests/support/Watchdog.h"

namespace delver::test {

QueueExecutor::QueueExecutor()
    : thread_([this] {
          std::unique_lock lock(mutex_);
          while (true) {
              // The worker sleeps until work arrives or the destructor sets ending_, and returns
              // only when the queue is empty, so work posted before destruction still runs.
              changed_.wait(lock, [this] { return ending_ || !work_.empty(); });
              if (work_.empty()) {
                  return;
              }
              auto work = std::move(work_.front());
              work_.pop_front();
              // The lock is released while work runs, so post from another thread, or from the
              // work itself, does not deadlock.
              lock.unlock();
              work();
              lock.lock();
          }
      }) {}

QueueExecutor::~QueueExecutor() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so the worker cannot miss the notify between checking its predicate
        // and going to sleep.
        ending_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void QueueExecutor::post(std::function<void()> work) {
    {
        std::lock_guard lock(mutex_);
        work_.push_back(std::move(work));
    }
    changed_.notify_all();
}

EngineRecorder::EngineRecorder() : executor_(std::make_shared<QueueExecutor>()) {}

DelverEngine::EventHandler EngineRecorder::eventHandler() {
    // Captures this, so the handler must not be called after the recorder is gone.
    return [this](const DelverEngine::Event& event) {
        record(
            Delivery{event, {}, {}, std::chrono::steady_clock::now(), std::this_thread::get_id()});
    };
}

DelverEngine::Completion EngineRecorder::completion(std::string name) {
    // The name is moved into the lambda, so the completion does not depend on the caller's string.
    return [this, name = std::move(name)](DelverEngine::Result result) {
        record(Delivery{std::nullopt, name, std::move(result), std::chrono::steady_clock::now(),
                        std::this_thread::get_id()});
    };
}

void EngineRecorder::record(Delivery delivery) {
    {
        std::lock_guard lock(mutex_);
        // Only completions carry a result, so events never raise completions_.
        if (delivery.result) {
            ++completions_;
        }
        deliveries_.push_back(std::move(delivery));
    }
    changed_.notify_all();
}

std::vector<Delivery> EngineRecorder::deliveries() const {
    std::lock_guard lock(mutex_);
    return deliveries_;
}

std::size_t EngineRecorder::completionCount() const {
    std::lock_guard lock(mutex_);
    return completions_;
}

bool EngineRecorder::waitUntil(const std::function<bool(const std::vector<Delivery>&)>& done,
                               std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    // done runs with mutex_ held, so it sees a consistent list but must not call deliveries() or
    // another locking member; the timeout is first passed through watchdog.
    return changed_.wait_for(lock, watchdog(timeout), [&] { return done(deliveries_); });
}

std::optional<Delivery> EngineRecorder::waitForCompletion(const std::string& name,
                                                          std::chrono::milliseconds timeout) const {
    std::optional<Delivery> found;
    waitUntil(
        [&](const std::vector<Delivery>& all) {
            for (const auto& delivery : all) {
                // The first match wins, so a repeated name yields its earliest completion.
                if (delivery.result && delivery.request == name) {
                    found = delivery;
                    return true;
                }
            }
            return false;
        },
        timeout);
    return found;
}

void EngineRecorder::drain() const {
    std::promise<void> done;
    // Work runs first in, first out on one thread, so when this marker runs everything posted
    // earlier has finished; done may live on this stack because the wait below outlasts it.
    executor_->post([&done] { done.set_value(); });
    done.get_future().wait();
}

const DelverEngine::Frame& frameOf(const Delivery& delivery) {
    if (const auto* frame = delivery.frame()) {
        return *frame;
    }
    throw std::logic_error("the delivery is not a frame");
}

const DiscoveredDevice& deviceOf(const Delivery& delivery) {
    if (const auto* device = delivery.device()) {
        return *device;
    }
    throw std::logic_error("the delivery is not a device");
}

const DelverEngine::ChangeOfValue& changeOfValueOf(const Delivery& delivery) {
    if (const auto* change = delivery.changeOfValue()) {
        return *change;
    }
    throw std::logic_error("the delivery is not a change of value");
}

std::vector<DelverEngine::Frame> framesOf(const std::vector<Delivery>& deliveries, bool outgoing) {
    std::vector<DelverEngine::Frame> frames;
    for (const auto& delivery : deliveries) {
        if (const auto* frame = delivery.frame(); frame && frame->outgoing == outgoing) {
            frames.push_back(*frame);
        }
    }
    return frames;
}

}  // namespace delver::test
