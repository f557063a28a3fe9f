#include "engine/ReaderTask.h"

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

DeviceReader::Progress postingProgress(std::shared_ptr<CallbackExecutor> callbacks,
                                       std::function<void(int, int)> report) {
    return [callbacks = std::move(callbacks), report = std::move(report)](int done, int total) {
        callbacks->post([report, done, total] { report(done, total); });
    };
}

}  // namespace delver
