// Work handed to the main thread: all of it, in order per posting thread, one item at a time,
// also through nested event loops, and never starving the loop's other events.
#include "app/QtCallbackExecutor.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace delver {
namespace {

void runLoopUntil(const std::function<bool()>& done) {
    for (int turn = 0; turn < 100'000 && !done(); ++turn) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

TEST(QtCallbackExecutorTest, WorkFromManyThreadsRunsOnTheMainThreadInEachThreadsOrder) {
    auto executor = std::make_shared<QtCallbackExecutor>();
    constexpr int threads = 4;
    constexpr int perThread = 2'000;
    std::vector<std::vector<int>> seen(threads);
    std::atomic<int> offMainThread{0};
    QThread* main = QThread::currentThread();
    std::vector<std::thread> posters;
    for (int t = 0; t < threads; ++t) {
        posters.emplace_back([&, t] {
            for (int k = 0; k < perThread; ++k) {
                executor->post([&, t, k] {
                    offMainThread += QThread::currentThread() == main ? 0 : 1;
                    seen[static_cast<std::size_t>(t)].push_back(k);
                });
            }
        });
    }
    for (auto& poster : posters) {
        poster.join();
    }
    runLoopUntil([&] {
        for (const auto& one : seen) {
            if (one.size() < perThread) {
                return false;
            }
        }
        return true;
    });
    QCoreApplication::processEvents();
    EXPECT_EQ(offMainThread.load(), 0);
    for (const auto& one : seen) {
        ASSERT_EQ(one.size(), static_cast<std::size_t>(perThread));
        for (int k = 0; k < perThread; ++k) {
            ASSERT_EQ(one[static_cast<std::size_t>(k)], k);
        }
    }
}

TEST(QtCallbackExecutorTest, RunPostedRunsWhatWaitsWithoutTheEventLoop) {
    QtCallbackExecutor executor;
    std::vector<int> seen;
    executor.post([&] { seen.push_back(1); });
    executor.post([&] {
        seen.push_back(2);
        // Posted while running: left to a later run.
        executor.post([&] { seen.push_back(4); });
    });
    executor.post([&] { seen.push_back(3); });
    executor.runPosted();
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    executor.runPosted();
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4}));
    // The wake-up posted for the first item finds nothing more to do.
    QCoreApplication::processEvents();
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4}));
}

TEST(QtCallbackExecutorTest, AnItemThatRunsANestedLoopSeesLaterWorkRunThereInOrder) {
    QtCallbackExecutor executor;
    std::vector<int> seen;
    executor.post([&] {
        seen.push_back(1);
        executor.post([&] { seen.push_back(3); });
        QEventLoop nested;
        executor.post([&] {
            seen.push_back(4);
            nested.quit();
        });
        nested.exec();
        seen.push_back(5);
    });
    executor.post([&] { seen.push_back(2); });
    runLoopUntil([&] { return seen.size() >= 5; });
    QCoreApplication::processEvents();
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST(QtCallbackExecutorTest, AStreamOfWorkLeavesTheLoopItsOtherEvents) {
    QtCallbackExecutor executor;
    int chain = 0;
    int chainWhenOtherRan = -1;
    std::function<void()> next = [&] {
        if (++chain < 1'000) {
            executor.post(next);
        }
    };
    executor.post(next);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&] { chainWhenOtherRan = chain; }, Qt::QueuedConnection);
    runLoopUntil([&] { return chain >= 1'000 && chainWhenOtherRan >= 0; });
    EXPECT_EQ(chain, 1'000);
    EXPECT_GE(chainWhenOtherRan, 0);
    EXPECT_LT(chainWhenOtherRan, 10);
}

// A burst posted at once (a flood of found devices) is not one long turn: the loop's other
// events run between its slices, and every item still runs, in order.
TEST(QtCallbackExecutorTest, ALongBurstRunsInSlicesWithTheLoopsOtherEventsBetween) {
    QtCallbackExecutor executor;
    constexpr int items = 20;
    std::vector<int> ran;
    for (int k = 0; k < items; ++k) {
        executor.post([&ran, k] {
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
            ran.push_back(k);
        });
    }
    int ranWhenOtherRan = -1;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&] { ranWhenOtherRan = static_cast<int>(ran.size()); },
        Qt::QueuedConnection);
    runLoopUntil([&] { return ran.size() == items && ranWhenOtherRan >= 0; });
    ASSERT_EQ(ran.size(), static_cast<std::size_t>(items));
    for (int k = 0; k < items; ++k) {
        EXPECT_EQ(ran[static_cast<std::size_t>(k)], k);
    }
    EXPECT_GE(ranWhenOtherRan, 1);
    EXPECT_LT(ranWhenOtherRan, items);
}

// Between two slices of a long burst the loop's timers run: a window's timers (and the drawing
// that follows them) wait at most one slice.
TEST(QtCallbackExecutorTest, TheLoopsTimersRunBetweenEverySliceOfALongBurst) {
    QtCallbackExecutor executor;
    constexpr int items = 30;
    // The ticks of the timer when each item ran.
    std::vector<int> ticksWhenRan;
    int ticks = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    tick.start(1);
    for (int k = 0; k < items; ++k) {
        executor.post([&] {
            // Longer than a third of a slice: at most three in one.
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
            ticksWhenRan.push_back(ticks);
        });
    }
    runLoopUntil([&] { return ticksWhenRan.size() == items; });
    ASSERT_EQ(ticksWhenRan.size(), static_cast<std::size_t>(items));
    int longest = 0;
    int run = 0;
    for (std::size_t k = 0; k < ticksWhenRan.size(); ++k) {
        run = k > 0 && ticksWhenRan[k] == ticksWhenRan[k - 1] ? run + 1 : 1;
        longest = std::max(longest, run);
    }
    EXPECT_LE(longest, 3);
}

// Two executors of one thread woken in the same pass of its loop (the engine's events and the
// readers' outcomes) share that pass's slice rather than taking one each.
TEST(QtCallbackExecutorTest, ExecutorsWokenInOnePassShareItsSlice) {
    QtCallbackExecutor first;
    QtCallbackExecutor second;
    int ranFirst = 0;
    int ranSecond = 0;
    for (int k = 0; k < 10; ++k) {
        first.post([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
            ++ranFirst;
        });
        second.post([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
            ++ranSecond;
        });
    }
    // One pass: both wake-ups. The first spends the slice; the second runs its first item only.
    QCoreApplication::processEvents();
    EXPECT_GE(ranFirst, 1);
    EXPECT_LE(ranFirst, 3);
    EXPECT_EQ(ranSecond, 1);
    runLoopUntil([&] { return ranFirst == 10 && ranSecond == 10; });
    EXPECT_EQ(ranFirst, 10);
    EXPECT_EQ(ranSecond, 10);
}

}  // namespace
}  // namespace delver
