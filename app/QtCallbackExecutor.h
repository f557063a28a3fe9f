// Engine events and reader outcomes handed to the Qt main thread.
#pragma once

#include <QObject>
#include <functional>

#include "engine/CallbackExecutor.h"

namespace delver {

// Posts work as queued invocations to one QObject of the main thread that lives as long as the
// process (by default the application object), so the work runs on the main thread, one item at
// a time, in the order posted from any one thread. Work posted once that object is gone is
// dropped by Qt unrun; everything posted must therefore hold what it touches weakly.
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
    QObject* context_;
};

}  // namespace delver
