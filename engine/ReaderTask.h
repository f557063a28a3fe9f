#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/CallbackExecutor.h"
#include "engine/DeviceReader.h"
#include "link/Asio.h"
#include "protocol/RequestFailure.h"

// Starting a reader operation from the model's thread: the operation runs on the reader's strand,
// its end (value, RequestFailure, cancellation) is posted through the callback executor, and the
// returned handle cancels it from any thread.
namespace delver {

// The result type of an operation: its value, or nothing (std::monostate) for one without.
template <typename T>
using ReaderValue = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

// How a reader operation ended.
template <typename T>
class ReaderOutcome {
  public:
    struct Cancelled {};

    static ReaderOutcome success(T value) {
        return ReaderOutcome(Storage(std::in_place_index<0>, std::move(value)));
    }
    static ReaderOutcome failed(RequestFailure failure) {
        return ReaderOutcome(Storage(std::in_place_index<1>, std::move(failure)));
    }
    static ReaderOutcome cancelled() { return ReaderOutcome(Storage(std::in_place_index<2>)); }
    // Anything else that was thrown; a fault of this program, not of the device.
    static ReaderOutcome unexpected(std::exception_ptr error) {
        return ReaderOutcome(Storage(std::in_place_index<3>, std::move(error)));
    }

    // Sorts an exception that ended the operation into failure, cancellation or unexpected.
    static ReaderOutcome fromException(std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const RequestFailure& failure) {
            return failed(failure);
        } catch (const asio::system_error& e) {
            if (e.code() == asio::error::operation_aborted) {
                return cancelled();
            }
            return unexpected(std::current_exception());
        } catch (...) {
            return unexpected(std::current_exception());
        }
    }

    const T* value() const { return std::get_if<0>(&storage_); }
    const RequestFailure* failure() const { return std::get_if<1>(&storage_); }
    bool wasCancelled() const { return storage_.index() == 2; }

  private:
    using Storage = std::variant<T, RequestFailure, Cancelled, std::exception_ptr>;
    explicit ReaderOutcome(Storage storage) : storage_(std::move(storage)) {}

    Storage storage_;
};

// A running (or ended) reader operation. Copies refer to the same operation.
class ReaderTask {
  public:
    ReaderTask() = default;

    // Asks the operation to stop at its next check; a request already sent runs to its answer.
    // Any thread; does nothing once the operation has ended (its outcome is then posted as it
    // was, not as cancelled).
    void cancel() const;

    // Cancels every one of `tasks` as `cancel` does, and drops the outcomes of those that have not
    // ended yet: they are never posted, and their `done` is destroyed on the reader's side. For
    // work whose outcome nobody wants any more (a whole run stopped): the calling thread only
    // marks each task and posts one job; the per-task work and the ends of the operations stay
    // off it, however many there are. Any thread.
    static void dropAll(std::vector<ReaderTask> tasks);

    // Used by startReaderTask.
    struct State {
        explicit State(DeviceReader::Executor executor) : strand(std::move(executor)) {}
        DeviceReader::Executor strand;
        // Both touched only on the strand.
        asio::cancellation_signal signal;
        bool ended = false;
        // Set by dropAll from any thread; read where the operation ends.
        std::atomic<bool> dropped{false};
    };
    explicit ReaderTask(std::shared_ptr<State> state) : state_(std::move(state)) {}

  private:
    std::shared_ptr<State> state_;
};

// Runs `operation`, an operation of `reader` (for example `reader->readObjectList(progress)`),
// and posts its outcome to `done` through `callbacks`. The operation starts at once.
//
// A plain function, never awaited: `done` may be a capturing lambda made in the call, even inside
// a coroutine, as long as that statement holds no co_await (see DeviceReader.h). `done` is
// converted, not deduced, so any callable taking the outcome will do.
template <typename T>
ReaderTask startReaderTask(
    const DeviceReader& reader, asio::awaitable<T> operation,
    std::shared_ptr<CallbackExecutor> callbacks,
    std::type_identity_t<std::function<void(ReaderOutcome<ReaderValue<T>>)>> done) {
    using Outcome = ReaderOutcome<ReaderValue<T>>;
    // On the reader's strand, so that cancelling never races the operation.
    auto state = std::make_shared<ReaderTask::State>(reader.executor());
    // Called once: the outcome (a device's whole answer) and `done` are moved on, never copied.
    auto finish = [state, callbacks = std::move(callbacks),
                   done = std::move(done)](Outcome outcome) mutable {
        state->ended = true;
        if (state->dropped.load()) {
            return;
        }
        callbacks->post([done = std::move(done), outcome = std::move(outcome)]() mutable {
            done(std::move(outcome));
        });
    };
    auto slot = state->signal.slot();
    if constexpr (std::is_void_v<T>) {
        asio::co_spawn(
            state->strand, std::move(operation),
            asio::bind_cancellation_slot(
                slot, asio::bind_executor(state->strand, [finish = std::move(finish)](
                                                             std::exception_ptr error) mutable {
                    finish(error ? Outcome::fromException(error) : Outcome::success({}));
                })));
    } else {
        asio::co_spawn(state->strand, std::move(operation),
                       asio::bind_cancellation_slot(
                           slot, asio::bind_executor(
                                     state->strand, [finish = std::move(finish)](
                                                        std::exception_ptr error, T value) mutable {
                                         finish(error ? Outcome::fromException(error)
                                                      : Outcome::success(std::move(value)));
                                     })));
    }
    return ReaderTask(std::move(state));
}

// A progress callback for a reader operation that hands each report to `report` through the
// callback executor, so that the operation itself never waits for the model's thread. Name it
// before handing it to an operation, as every progress callback (see DeviceReader.h).
DeviceReader::Progress postingProgress(std::shared_ptr<CallbackExecutor> callbacks,
                                       std::function<void(int, int)> report);

}  // namespace delver
