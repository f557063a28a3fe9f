#include "engine/ReaderTask.h"

#include <algorithm>

namespace delver {

void ReaderTask::cancel() const {
    if (!state_) {
        return;
    }
    asio::post(state_->strand, [state = state_] {
        if (!state->ended) {
            state->signal.emit(asio::cancellation_type::terminal);
        }
    });
}

void ReaderTask::dropAll(std::vector<ReaderTask> tasks) {
    tasks.erase(std::remove_if(tasks.begin(), tasks.end(),
                               [](const ReaderTask& task) { return !task.state_; }),
                tasks.end());
    if (tasks.empty()) {
        return;
    }
    for (const ReaderTask& task : tasks) {
        task.state_->dropped.store(true);
    }
    // Each signal is emitted on its own strand, as cancel does; the posting is done from the
    // first task's strand, and the tasks are let go there too.
    auto first = tasks.front().state_->strand;
    asio::post(first, [tasks = std::move(tasks)] {
        for (const ReaderTask& task : tasks) {
            task.cancel();
        }
    });
}

DeviceReader::Progress postingProgress(std::shared_ptr<CallbackExecutor> callbacks,
                                       std::function<void(int, int)> report) {
    return [callbacks = std::move(callbacks), report = std::move(report)](int done, int total) {
        callbacks->post([report, done, total] { report(done, total); });
    };
}

}  // namespace delver
