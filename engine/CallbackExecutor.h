#pragma once

#include <functional>

namespace delver {

// Where the engine delivers its events and request completions: one serial executor chosen by
// the engine's owner (the application hands in one that runs work on the Qt main thread). Work
// must run in the order it was posted, one item at a time.
class CallbackExecutor {
  public:
    virtual ~CallbackExecutor() = default;

    // Runs `work` later; may be called from any thread.
    virtual void post(std::function<void()> work) = 0;
};

}  // namespace delver
