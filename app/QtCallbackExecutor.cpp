// Queued work on the main thread for the engine's and the readers' callbacks.
#include "app/QtCallbackExecutor.h"

#include <QCoreApplication>
#include <QEvent>
#include <chrono>
#include <stdexcept>
#include <utility>

namespace delver {

QtCallbackExecutor::QtCallbackExecutor(QObject* context)
    : context_(context ? context : QCoreApplication::instance()),
      queue_(std::make_shared<Queue>()) {
    if (!context_) {
        throw std::logic_error("the callback executor needs a QCoreApplication");
    }
}

namespace {

// How long one wake-up may run queued work before it hands the event loop back: a flood of
// found devices is then listed in slices the window stays responsive between.
constexpr std::chrono::milliseconds sliceBudget{8};

}  // namespace

void QtCallbackExecutor::post(std::function<void()> work) {
    bool wakeUp = false;
    {
        const std::lock_guard lock(queue_->mutex);
        queue_->work.push_back(std::move(work));
        wakeUp = !std::exchange(queue_->wakeUpPosted, true);
    }
    if (wakeUp) {
        postWakeUp(context_, queue_);
    }
}

void QtCallbackExecutor::postWakeUp(QObject* context, const std::shared_ptr<Queue>& queue) {
    QMetaObject::invokeMethod(
        context, [context, queue] { run(context, queue, true); }, Qt::QueuedConnection);
}

void QtCallbackExecutor::runPosted() {
    run(context_, queue_, false);
}

void QtCallbackExecutor::run(QObject* context, const std::shared_ptr<Queue>& shared,
                             bool fromWakeUp) {
    Queue& queue = *shared;
    const auto started = std::chrono::steady_clock::now();
    std::size_t count = 0;
    {
        const std::lock_guard lock(queue.mutex);
        // Whatever is posted from now on posts a wake-up of its own: an item that runs a nested
        // event loop still sees later work run there, in order.
        if (fromWakeUp) {
            queue.wakeUpPosted = false;
        }
        count = queue.work.size();
    }
    // Only what was there at the start, so that a steady stream of work never keeps the event
    // loop from its other events.
    for (std::size_t k = 0; k < count; ++k) {
        if (fromWakeUp && k > 0 && std::chrono::steady_clock::now() - started >= sliceBudget) {
            // The rest keeps its place at the front of the queue for the next wake-up.
            bool wakeUp = false;
            {
                const std::lock_guard lock(queue.mutex);
                wakeUp = !queue.work.empty() && !std::exchange(queue.wakeUpPosted, true);
            }
            if (wakeUp) {
                postWakeUp(context, shared);
            }
            return;
        }
        std::function<void()> item;
        {
            const std::lock_guard lock(queue.mutex);
            if (queue.work.empty()) {
                return;
            }
            item = std::move(queue.work.front());
            queue.work.pop_front();
        }
        item();
    }
}

}  // namespace delver
