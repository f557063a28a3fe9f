#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/CallbackBacklog.h"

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
