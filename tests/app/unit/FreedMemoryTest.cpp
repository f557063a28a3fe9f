// Freed memory goes back to the system once, after a burst has settled; Stop asks for it.
#include "app/FreedMemory.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "app/DelverModel.h"
#include "app/SettingsStore.h"
#include "tests/app/support/ModelTestAccess.h"
#include "tests/support/Watchdog.h"

namespace delver {
namespace {

// Runs the event loop until `done` or the watchdog's limit.
void runLoopUntil(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    const auto limit = test::watchdog(std::chrono::seconds(10));
    while (!done() && clock.elapsed() < limit.count()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    }
}

TEST(FreedMemoryTest, ReleasesOnceWhenNoFurtherCallCameForTheSettleTime) {
    int releases = 0;
    FreedMemory freed(nullptr, [&releases] { ++releases; });
    EXPECT_FALSE(freed.isPending());
    // A burst: each call postpones the release; none runs before the loop turns.
    for (int call = 0; call < 3; ++call) {
        freed.releaseWhenSettled();
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(freed.isPending());
    EXPECT_EQ(releases, 0);
    runLoopUntil([&] { return !freed.isPending(); });
    EXPECT_EQ(releases, 1);
    // Nothing more without another call.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 2 * FreedMemory::settleTime.count()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    EXPECT_EQ(releases, 1);
}

TEST(FreedMemoryTest, ReleasesOffTheMainThreadOneAtATime) {
    // Over a large heap a release takes long: the main thread goes on meanwhile, and a release
    // asked for during it follows once it has ended, never alongside.
    std::atomic<int> running{0};
    std::atomic<int> mostAtOnce{0};
    std::atomic<int> releases{0};
    std::atomic<bool> onMainThread{false};
    std::atomic<bool> holdFirst{true};
    const auto mainThread = std::this_thread::get_id();
    FreedMemory freed(nullptr, [&] {
        mostAtOnce = std::max(mostAtOnce.load(), ++running);
        const bool here = std::this_thread::get_id() == mainThread;
        onMainThread = onMainThread || here;
        while (releases == 0 && holdFirst && !here) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        --running;
        ++releases;
    });
    freed.releaseWhenSettled();
    runLoopUntil([&] { return running == 1; });
    ASSERT_EQ(running, 1);
    // The main thread is free while the first one runs; the second waits for it.
    freed.releaseWhenSettled();
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 2 * FreedMemory::settleTime.count()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    EXPECT_EQ(releases, 0);
    EXPECT_TRUE(freed.isPending());
    holdFirst = false;
    runLoopUntil([&] { return releases == 2 && !freed.isPending(); });
    EXPECT_EQ(releases, 2);
    EXPECT_EQ(mostAtOnce, 1);
    EXPECT_FALSE(onMainThread);
}

TEST(FreedMemoryTest, StopAsksForTheFreedMemoryToGoBack) {
    QTemporaryDir folder;
    DelverModel model(SettingsStore(folder.filePath("settings.ini")), DelverModel::Timings{});
    auto* freed = model.findChild<FreedMemory*>("freedMemory");
    ASSERT_NE(freed, nullptr);
    EXPECT_FALSE(freed->isPending());
    DelverModelTestAccess::setRunning(model, true);
    model.stop();
    EXPECT_TRUE(freed->isPending());
}

}  // namespace
}  // namespace delver
