// A cancellable piece of the model's work that runs as a chain of reader operations.
#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "engine/ReaderTask.h"

namespace delver {

// The model's handle on one running job (a device read, a property read, a trend read): the
// job starts one reader operation after another from the main thread, keeping the current one
// here. Cancelling marks the job so that it applies nothing more from any later outcome, and asks
// the current reader operation to stop at its next check. Copies refer to the same job.
// Main thread only, but for cancelTogether.
class ModelTask {
  public:
    ModelTask() : state_(std::make_shared<State>()) {}

    void cancel() const {
        state_->cancelled.store(true, std::memory_order_relaxed);
        state_->current.cancel();
    }
    bool isCancelled() const { return state_->cancelled.load(std::memory_order_relaxed); }

    // Cancels every one of `tasks`, for Stop and Start, which withdraw a whole run's work at
    // once: as `cancel`, except that the outcomes of their reader operations, which nothing would
    // apply, are dropped where they end instead of coming back to the main thread one by one (see
    // ReaderTask::dropAll). Any thread, but only once nothing sets the tasks' reader operations
    // any more: once their tickets are no longer wanted (DelverModel::Private::wants).
    static void cancelTogether(const std::vector<ModelTask>& tasks) {
        std::vector<ReaderTask> current;
        current.reserve(tasks.size());
        for (const ModelTask& task : tasks) {
            task.state_->cancelled.store(true, std::memory_order_relaxed);
            current.push_back(task.state_->current);
        }
        ReaderTask::dropAll(std::move(current));
    }

    // The reader operation now running for the job.
    void setCurrent(ReaderTask task) const { state_->current = std::move(task); }

    // Two handles on the same job.
    friend bool operator==(const ModelTask& a, const ModelTask& b) { return a.state_ == b.state_; }

  private:
    struct State {
        // Atomic for cancelTogether, which may run on another thread.
        std::atomic<bool> cancelled{false};
        ReaderTask current;
    };
    std::shared_ptr<State> state_;
};

}  // namespace delver
