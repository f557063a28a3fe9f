// Queued work on the main thread for the engine's and the readers' callbacks.
#include "app/QtCallbackExecutor.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <cstdint>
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

using Clock = std::chrono::steady_clock;

// How long the wake-ups of one pass of the event loop may run queued work before they hand the
// loop back: a flood of found devices is then listed in slices the window stays responsive
// between.
constexpr std::chrono::milliseconds sliceBudget{8};
// The shortest real timer (a zero one is a posted event).
constexpr std::chrono::milliseconds continuationDelay{1};

// The slice of the thread's event loop pass. Every executor on the thread draws on it, so that
// two of them (the engine's events and the readers' outcomes) woken in one pass take one slice
// between them, not one each.
struct PassSlice {
    std::uint64_t pass = 0;
    std::uint64_t slicePass = 0;
    Clock::time_point started;
    // The dispatcher whose wake-ups are counted (a thread may get another one).
    QPointer<QAbstractEventDispatcher> counted;
};
thread_local PassSlice passSlice;

// When this wake-up's slice ends.
Clock::time_point sliceEnd(Clock::time_point now) {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (dispatcher != nullptr && passSlice.counted != dispatcher) {
        // Each pass of the loop wakes the dispatcher; the connection lives as long as it.
        QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, dispatcher,
                         [] { ++passSlice.pass; });
        passSlice.counted = dispatcher;
        ++passSlice.pass;
    }
    // A new pass begins a new slice; so does a pass that never seems to end (a loop that does
    // not say it woke), lest every wake-up run one item only.
    if (passSlice.slicePass != passSlice.pass || now - passSlice.started > 4 * sliceBudget) {
        passSlice.slicePass = passSlice.pass;
        passSlice.started = now;
    }
    return passSlice.started + sliceBudget;
}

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
    const Clock::time_point end = fromWakeUp ? sliceEnd(Clock::now()) : Clock::time_point::max();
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
        // The first item runs whatever the slice has left, so that every wake-up gets on.
        if (fromWakeUp && k > 0 && Clock::now() >= end) {
            // The rest keeps its place at the front of the queue for the next wake-up.
            bool wakeUp = false;
            {
                const std::lock_guard lock(queue.mutex);
                wakeUp = !queue.work.empty() && !std::exchange(queue.wakeUpPosted, true);
            }
            if (wakeUp) {
                // On a timer rather than as a posted event: the loop runs its timers only every
                // other pass while posted events keep coming, and a posted continuation would
                // double the slice between two of them.
                QTimer::singleShot(continuationDelay, Qt::PreciseTimer, context,
                                   [context, shared] { run(context, shared, true); });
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
