#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/CallbackBacklog.h"
#include "engine/DiscoveredDevice.h"

namespace delver {
namespace {

using Item = CallbackBacklog::Item;
using Dropped = CallbackBacklog::Dropped;

// Up to the limit everything waits; from there on frames and changes of value are counted, while
// devices and completions still wait. The counts come out once, with the last item that waited,
// and events are taken again from then on.
TEST(CallbackBacklogTest, DropsFramesAndChangesOfValueUntilTheExecutorCatchesUp) {
    CallbackBacklog backlog(4);
    for (const Item item : {Item::frame, Item::changeOfValue, Item::kept, Item::frame}) {
        EXPECT_TRUE(backlog.admit(item));
    }
    EXPECT_FALSE(backlog.admit(Item::frame));
    EXPECT_FALSE(backlog.admit(Item::changeOfValue));
    EXPECT_TRUE(backlog.admit(Item::kept));
    EXPECT_FALSE(backlog.admit(Item::frame));
    EXPECT_EQ(backlog.waiting(), 5u);

    // Below the limit again, but not caught up: still dropping.
    EXPECT_EQ(backlog.started(), Dropped{});
    EXPECT_EQ(backlog.started(), Dropped{});
    EXPECT_FALSE(backlog.admit(Item::frame));
    EXPECT_TRUE(backlog.admit(Item::kept));
    EXPECT_EQ(backlog.waiting(), 4u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(backlog.started(), Dropped{}) << i;
    }
    EXPECT_EQ(backlog.started(), (Dropped{3, 1}));
    EXPECT_EQ(backlog.waiting(), 0u);

    EXPECT_TRUE(backlog.admit(Item::frame));
    EXPECT_EQ(backlog.started(), Dropped{});
}

TEST(CallbackBacklogTest, CompletionsAloneNeverDrop) {
    CallbackBacklog backlog(2);
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(backlog.admit(Item::kept)) << i;
    }
    // Nothing was dropped, so catching up reports nothing.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(backlog.started(), Dropped{}) << i;
    }
    EXPECT_TRUE(backlog.admit(Item::frame));
}

// Device `instance` at 10.0.0.`host`.
DiscoveredDevice found(std::uint32_t instance, std::uint8_t host = 1,
                       std::uint32_t maxAPDU = 1476) {
    return DiscoveredDevice{instance, DeviceAddress{IPEndpoint{0x0A000000U + host, 47808}, {}},
                            maxAPDU, 0, 7};
}

// One event waits per device (instance and address): a device found again while it waits adds
// nothing, and the event delivers the latest announcement. Once taken, the device may wait again.
TEST(CallbackBacklogTest, ADeviceWaitsOnceWithItsLatestAnnouncement) {
    CallbackBacklog backlog(100, 100);
    EXPECT_TRUE(backlog.admitDevice(found(7, 1, 480)));
    EXPECT_FALSE(backlog.admitDevice(found(7, 1, 1024)));
    EXPECT_FALSE(backlog.admitDevice(found(7, 1, 1476)));
    EXPECT_TRUE(backlog.admitDevice(found(7, 2)));  // the same instance elsewhere
    EXPECT_TRUE(backlog.admitDevice(found(8, 1)));
    EXPECT_EQ(backlog.waiting(), 3u);

    EXPECT_EQ(backlog.started(), Dropped{});
    EXPECT_EQ(backlog.takeDevice(found(7, 1, 480)), found(7, 1, 1476));
    EXPECT_EQ(backlog.takeDevice(found(7, 1)), std::nullopt);
    EXPECT_TRUE(backlog.admitDevice(found(7, 1, 50)));
    EXPECT_EQ(backlog.waiting(), 3u);
    // Merging counts nothing.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(backlog.started(), Dropped{}) << i;
    }
}

// Beyond the device limit a new device is counted, not queued, while devices already waiting
// still take their latest announcement; below the limit again, new devices wait again. The count
// comes out with the frames' when the executor has caught up.
TEST(CallbackBacklogTest, DevicesBeyondTheirLimitAreCounted) {
    CallbackBacklog backlog(100, 3);
    for (std::uint32_t instance = 1; instance <= 3; ++instance) {
        EXPECT_TRUE(backlog.admitDevice(found(instance))) << instance;
    }
    EXPECT_FALSE(backlog.admitDevice(found(4)));
    EXPECT_FALSE(backlog.admitDevice(found(5)));
    EXPECT_FALSE(backlog.admitDevice(found(2, 1, 480)));
    // Counting has begun a stretch in which frames are counted too.
    EXPECT_FALSE(backlog.admitDevice(found(6)));
    EXPECT_FALSE(backlog.admit(Item::frame));
    EXPECT_TRUE(backlog.admit(Item::kept));
    EXPECT_EQ(backlog.waiting(), 4u);

    EXPECT_EQ(backlog.started(), Dropped{});
    EXPECT_EQ(backlog.takeDevice(found(1)), found(1));
    EXPECT_TRUE(backlog.admitDevice(found(7)));
    EXPECT_EQ(backlog.takeDevice(found(2)), found(2, 1, 480));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(backlog.started(), Dropped{}) << i;
    }
    EXPECT_EQ(backlog.started(), (Dropped{1, 0, 3}));
    EXPECT_EQ(backlog.waiting(), 0u);
}

// The devices turned away are counted as they are, for the owner to read at once, long before the
// executor has caught up; the first one since the owner last read the count is the one it is told
// of, and reading the count makes the next one such a first again.
TEST(CallbackBacklogTest, DevicesTurnedAwayAreCountedAtOnceAndTheFirstIsTold) {
    using Admission = CallbackBacklog::Admission;
    CallbackBacklog backlog(100, 2);
    EXPECT_EQ(backlog.devicesTurnedAway(), 0u);
    struct Case {
        DiscoveredDevice device;
        Admission admission;
        std::uint64_t turnedAway;
        // Whether the owner reads the count after this device.
        bool read;
    };
    const std::vector<Case> cases{
        {found(1), Admission::queued, 0, false},
        {found(2), Admission::queued, 0, false},
        {found(1, 1, 480), Admission::merged, 0, false},
        {found(3), Admission::firstTurnedAway, 1, false},
        {found(4), Admission::turnedAway, 2, false},
        {found(3), Admission::turnedAway, 3, true},
        {found(5), Admission::firstTurnedAway, 4, false},
        {found(6), Admission::turnedAway, 5, true},
    };
    std::uint64_t read = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(backlog.admitDeviceEvent(c.device), c.admission) << c.turnedAway;
        if (c.read) {
            read = backlog.devicesTurnedAway();
            EXPECT_EQ(read, c.turnedAway);
        }
    }
    EXPECT_EQ(read, 5u);
    // Caught up, devices wait again; the count stays what it was.
    EXPECT_EQ(backlog.takeDevice(found(1)), found(1, 1, 480));
    EXPECT_EQ(backlog.admitDeviceEvent(found(7)), Admission::queued);
    EXPECT_EQ(backlog.devicesTurnedAway(), 5u);
}

TEST(CallbackBacklogTest, ALimitOfZeroKeepsOne) {
    CallbackBacklog backlog(0);
    EXPECT_TRUE(backlog.admit(Item::frame));
    EXPECT_FALSE(backlog.admit(Item::frame));
    EXPECT_EQ(backlog.started(), (Dropped{1, 0}));
}

// The engine's thread admits while the executor's thread runs: every item is either run or
// counted, and the counts are handed out exactly once.
TEST(CallbackBacklogTest, EveryEventIsRunOrCountedAcrossThreads) {
    CallbackBacklog backlog(64);
    constexpr int events = 200'000;
    std::atomic<int> admitted{0};
    std::atomic<bool> done{false};
    std::uint64_t reported = 0;
    int ran = 0;
    std::thread executor([&] {
        while (!done || ran < admitted) {
            if (ran < admitted) {
                reported += backlog.started().frames;
                ++ran;
            } else {
                std::this_thread::yield();
            }
        }
    });
    for (int i = 0; i < events; ++i) {
        if (backlog.admit(Item::frame)) {
            ++admitted;
        }
    }
    done = true;
    executor.join();
    EXPECT_EQ(ran, admitted.load());
    EXPECT_EQ(static_cast<std::uint64_t>(admitted.load()) + reported,
              static_cast<std::uint64_t>(events));
    EXPECT_EQ(backlog.waiting(), 0u);
}

}  // namespace
}  // namespace delver
