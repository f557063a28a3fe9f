// How long the main thread stayed away from its event loop, for the benchmarks of the windows.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <algorithm>
#include <ctime>

namespace delver::bench {

// The main thread's processor time so far, in nanoseconds.
inline qint64 threadNanoseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<qint64>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// The longest gap between two ticks of a 1 ms timer, from its making on: how long the window
// stayed frozen at most. On a busy machine the wall-clock gap also holds the time other
// processes had the processor; the longest processor time the thread spent between two ticks
// does not.
class StallMeter {
  public:
    StallMeter() {
        tick_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&tick_, &QTimer::timeout, [this] {
            const qint64 now = clock_.nsecsElapsed();
            const qint64 busy = threadNanoseconds();
            longest_ = std::max(longest_, now - last_);
            longestBusy_ = std::max(longestBusy_, busy - lastBusy_);
            last_ = now;
            lastBusy_ = busy;
        });
        clock_.start();
        lastBusy_ = threadNanoseconds();
        tick_.start(1);
    }
    double longestMs() const { return static_cast<double>(longest_) / 1e6; }
    double longestBusyMs() const { return static_cast<double>(longestBusy_) / 1e6; }

  private:
    QTimer tick_;
    QElapsedTimer clock_;
    qint64 last_ = 0;
    qint64 longest_ = 0;
    qint64 lastBusy_ = 0;
    qint64 longestBusy_ = 0;
};

}  // namespace delver::bench
