// Engine events and reader outcomes handed to the Qt main thread.
#pragma once

#include <QObject>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "engine/CallbackExecutor.h"

namespace delver {

// Runs posted work on the thread of one QObject that lives as long as the process (by default
// the application object), one item at a time, in the order posted from any one thread. Work
// waits in a queue of its own; one queued invocation on the context object runs what has
// gathered by then, so a burst of engine events costs the event loop one wake-up and one event,
// not one per item, and a long burst runs in slices of a few milliseconds with the loop's other
// events between them; the executors of one thread share the slice of each pass of its loop. Work
// posted once that object is gone is never run; everything posted must therefore hold what it
// touches weakly.
class QtCallbackExecutor : public CallbackExecutor {
  public:
    // `context` defaults to the application object; throws std::logic_error when there is none.
    explicit QtCallbackExecutor(QObject* context = nullptr);

    // Any thread.
    void post(std::function<void()> work) override;

    // Main thread: runs the work already posted, without waiting for more.
    void runPosted();

    QObject* context() const { return context_; }

  private:
    struct Queue {
        std::mutex mutex;
        std::deque<std::function<void()>> work;
        // An invocation that will run the queue is posted and has not started yet.
        bool wakeUpPosted = false;
    };
    // Runs the items queued when it starts, at most; later ones wait for their own invocation.
    // A wake-up stops after a slice of time and posts another for the items left.
    static void run(QObject* context, const std::shared_ptr<Queue>& queue, bool fromWakeUp);
    static void postWakeUp(QObject* context, const std::shared_ptr<Queue>& queue);

    QObject* context_;
    std::shared_ptr<Queue> queue_;
};

}  // namespace delver
