/*
 * Checks LinkGeneration: a handler wrapped by begin() passes datagrams on only while no later
 * begin() has happened, and it stays callable after the counter is gone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "link/LinkGeneration.h"

namespace delver {
namespace {

TEST(LinkGenerationTest, OnlyTheCurrentGenerationPassesDatagramsOn) {
    LinkGeneration generation;
    EXPECT_EQ(generation.current(), 0u);
    std::vector<int> seen;
    auto first = generation.begin([&](Bytes bytes, IPEndpoint) { seen.push_back(bytes[0]); });
    first({1}, {});
    auto second = generation.begin([&](Bytes bytes, IPEndpoint) { seen.push_back(bytes[0] * 10); });
    EXPECT_EQ(generation.current(), 2u);
    // The counter starts at 0 and each begin adds one. The first handler's generation is no longer
    // current, so {2} is dropped, and the second turns {3} into 30.
    first({2}, {});
    second({3}, {});
    EXPECT_EQ(seen, (std::vector<int>{1, 30}));
}

TEST(LinkGenerationTest, HandlersOutliveTheCounterSafely) {
    UDPLink::Handler orphan;
    int calls = 0;
    {
        LinkGeneration generation;
        orphan = generation.begin([&](Bytes, IPEndpoint) { ++calls; });
    }
    // The orphan still forwards to its handler even though its counter was destroyed.
    orphan({1}, {});
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace delver
