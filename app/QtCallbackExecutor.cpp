// Queued work on the main thread for the engine's and the readers' callbacks.
#include "app/QtCallbackExecutor.h"

#include <QCoreApplication>
#include <QEvent>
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

void QtCallbackExecutor::post(std::function<void()> work) {
    bool wakeUp = false;
    {
        const std::lock_guard lock(queue_->mutex);
        queue_->work.push_back(std::move(work));
        wakeUp = !std::exchange(queue_->wakeUpPosted, true);
    }
    if (wakeUp) {
        QMetaObject::invokeMethod(
            context_, [queue = queue_] { run(*queue, true); }, Qt::QueuedConnection);
    }
}

void QtCallbackExecutor::runPosted() {
    run(*queue_, false);
}

void QtCallbackExecutor::run(Queue& queue, bool fromWakeUp) {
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
