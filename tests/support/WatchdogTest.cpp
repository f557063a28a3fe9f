// The watchdog factor: the build's, or a sane number from the environment.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "tests/support/Watchdog.h"

namespace delver::test {
namespace {

using namespace std::chrono_literals;

// Sets DELVER_TIME_SCALE (or removes it) for one test, and restores what was there.
class ScopedScale {
  public:
    explicit ScopedScale(std::optional<std::string> value) {
        if (const char* old = std::getenv(name)) {
            saved_ = old;
        }
        apply(value);
    }
    ~ScopedScale() { apply(saved_); }
    ScopedScale(const ScopedScale&) = delete;
    ScopedScale& operator=(const ScopedScale&) = delete;

  private:
    static constexpr const char* name = "DELVER_TIME_SCALE";
    static void apply(const std::optional<std::string>& value) {
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    std::optional<std::string> saved_;
};

TEST(WatchdogTest, TheBuildsFactorHoldsWithoutTheEnvironment) {
    ScopedScale scale(std::nullopt);
    EXPECT_EQ(timeScale(), DELVER_TIME_SCALE);
    EXPECT_EQ(watchdog(200ms), std::chrono::milliseconds(200 * DELVER_TIME_SCALE));
}

TEST(WatchdogTest, TheEnvironmentSetsTheFactorWhenItIsASaneNumber) {
    struct Case {
        const char* text;
        std::chrono::milliseconds expected;  // for a limit of 2 s
    };
    const std::chrono::milliseconds ofTheBuild(2000 * DELVER_TIME_SCALE);
    for (const auto& c : {
             Case{"3", 6000ms},
             Case{"1", 2000ms},
             Case{"2.5", 5000ms},
             Case{"1000", 2'000'000ms},
             // Anything else leaves the build's factor: a watchdog never shrinks below its limit.
             Case{"0.5", ofTheBuild},
             Case{"0", ofTheBuild},
             Case{"-4", ofTheBuild},
             Case{"", ofTheBuild},
             Case{"fast", ofTheBuild},
             Case{"3x", ofTheBuild},
             Case{"1001", ofTheBuild},
             Case{"nan", ofTheBuild},
             Case{"inf", ofTheBuild},
         }) {
        ScopedScale scale(std::string(c.text));
        EXPECT_EQ(watchdog(2s), c.expected) << '"' << c.text << '"';
    }
}

TEST(WatchdogTest, LimitsBelowAMillisecondAreKeptInWholeMilliseconds) {
    ScopedScale scale(std::string("4"));
    EXPECT_EQ(watchdog(std::chrono::microseconds(1500)), 4ms);
    EXPECT_EQ(watchdog(std::chrono::minutes(1)), 240'000ms);
}

}  // namespace
}  // namespace delver::test
