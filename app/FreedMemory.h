// Giving the memory the heap has freed back to the system once a burst of work has settled.
#pragma once

#include <QObject>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace delver {

// A burst of devices leaves the heap full of freed holes (answers waiting for the main thread,
// the readers' finished coroutines) among what stays; the allocator keeps them from the system
// until told. `releaseWhenSettled` (re)arms a single-shot timer: once no call came for
// `settleTime`, `release` runs (by default glibc's malloc_trim, which hands back every free
// whole page of every arena). It runs on a thread of its own: over the heap of a large site it
// takes hundreds of milliseconds, which the main thread would spend frozen. A release asked for
// while one still runs waits for it to end. Main thread only; the destructor waits for a running
// release.
class FreedMemory : public QObject {
    Q_OBJECT

  public:
    static constexpr std::chrono::milliseconds settleTime{500};

    explicit FreedMemory(QObject* parent = nullptr, std::function<void()> release = {});
    ~FreedMemory() override;

    void releaseWhenSettled();
    // A release is asked for and has not ended yet.
    bool isPending() const { return timer_.isActive() || releasing_.load(); }

  private:
    void startRelease();

    QTimer timer_;
    std::function<void()> release_;
    std::atomic<bool> releasing_{false};
    std::thread worker_;
};

}  // namespace delver
