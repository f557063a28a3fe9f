// Giving the memory the heap has freed back to the system once a burst of work has settled.
#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>

namespace delver {

// A burst of devices leaves the heap full of freed holes (answers waiting for the main thread,
// the readers' finished coroutines) among what stays; the allocator keeps them from the system
// until told. `releaseWhenSettled` (re)arms a single-shot timer: once no call came for
// `settleTime`, `release` runs (by default glibc's malloc_trim, which hands back every free
// whole page of every arena). Main thread only.
class FreedMemory : public QObject {
    Q_OBJECT

  public:
    static constexpr std::chrono::milliseconds settleTime{500};

    explicit FreedMemory(QObject* parent = nullptr, std::function<void()> release = {});

    void releaseWhenSettled();
    bool isPending() const { return timer_.isActive(); }

  private:
    QTimer timer_;
    std::function<void()> release_;
};

}  // namespace delver
