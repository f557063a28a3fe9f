// How long a test waits for what should happen: its limits stretched for slow builds and busy
// machines.
#pragma once

#include <chrono>
#include <cstdlib>

// Set by the build (target delver_test_time): larger under the sanitizers, which run the same
// code several times slower.
#ifndef DELVER_TIME_SCALE
#error "DELVER_TIME_SCALE is missing: link the target delver_test_time"
#endif

namespace delver::test {

// The factor that stretches every watchdog: DELVER_TIME_SCALE from the environment when it holds
// a number of at least 1, else the build's.
inline double timeScale() {
    if (const char* text = std::getenv("DELVER_TIME_SCALE")) {
        char* end = nullptr;
        const double value = std::strtod(text, &end);
        if (end != text && *end == '\0' && value >= 1.0 && value <= 1000.0) {
            return value;
        }
    }
    return DELVER_TIME_SCALE;
}

// `limit` stretched by timeScale(). Only for waits that end as soon as what they wait for has
// happened (a watchdog against a hang), never for a time the code under test must keep.
template <typename Rep, typename Period>
std::chrono::milliseconds watchdog(std::chrono::duration<Rep, Period> limit) {
    const auto base = std::chrono::duration_cast<std::chrono::milliseconds>(limit);
    return std::chrono::milliseconds(static_cast<std::chrono::milliseconds::rep>(
        static_cast<double>(base.count()) * timeScale()));
}

}  // namespace delver::test
