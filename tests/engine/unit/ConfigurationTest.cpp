// The request timeout as the engine's timer counts it, from any setting.
#include <gtest/gtest.h>

#include <chrono>
#include <limits>

#include "engine/DelverEngine.h"

namespace delver {
namespace {

using namespace std::chrono_literals;
using Duration = std::chrono::steady_clock::duration;

TEST(EngineConfiguration, TimeoutBecomesATimerDuration) {
    struct Case {
        double seconds;
        Duration expected;
    };
    const Case cases[] = {
        {3.0, 3s},
        {0.25, 250ms},
        {0.0, Duration::zero()},
        {-1.0, Duration::zero()},
        {-std::numeric_limits<double>::infinity(), Duration::zero()},
        {std::numeric_limits<double>::quiet_NaN(), Duration::zero()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DelverEngine::Configuration(47808, c.seconds).answerTimeout(), c.expected)
            << c.seconds;
    }
}

TEST(EngineConfiguration, EndlessTimeoutsWaitYearsWithoutOverflow) {
    for (double seconds : {1e12, 1e300, std::numeric_limits<double>::infinity()}) {
        const Duration timeout = DelverEngine::Configuration(47808, seconds).answerTimeout();
        EXPECT_GT(timeout, std::chrono::duration_cast<Duration>(24h * 365 * 30)) << seconds;
        // The timer adds the timeout to now; that must not wrap either.
        EXPECT_GT(std::chrono::steady_clock::now() + timeout, std::chrono::steady_clock::now())
            << seconds;
    }
}

}  // namespace
}  // namespace delver
