// A cancellable piece of the model's work that runs as a chain of reader operations.
#pragma once

#include <memory>

#include "engine/ReaderTask.h"

namespace delver {

// The model's handle on one running job (a device read, a property read, a trend read): the
// job starts one reader operation after another from the main thread, keeping the current one
// here. Cancelling marks the job so that it applies nothing more from any later outcome, and asks
// the current reader operation to stop at its next check. Copies refer to the same job.
// Main thread only.
class ModelTask {
  public:
    ModelTask() : state_(std::make_shared<State>()) {}

    void cancel() const {
        state_->cancelled = true;
        state_->current.cancel();
    }
    bool isCancelled() const { return state_->cancelled; }

    // The reader operation now running for the job.
    void setCurrent(ReaderTask task) const { state_->current = std::move(task); }

    // Two handles on the same job.
    friend bool operator==(const ModelTask& a, const ModelTask& b) { return a.state_ == b.state_; }

  private:
    struct State {
        bool cancelled = false;
        ReaderTask current;
    };
    std::shared_ptr<State> state_;
};

}  // namespace delver
