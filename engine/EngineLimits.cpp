#include "engine/EngineLimits.h"

#include <algorithm>
#include <cmath>

namespace delver {

namespace {

// About 31 years, as for the request timer.
constexpr double longestWindowSeconds = 1e9;

}  // namespace

std::chrono::steady_clock::duration AnswerPace::window(double timeoutSeconds) const {
    // NaN fails the comparisons too.
    if (!(timeoutSeconds > 0.0) || !(windowInTimeouts > 0.0) || !(minimumBytesPerSecond > 0.0)) {
        return std::chrono::steady_clock::duration::zero();
    }
    const double seconds = timeoutSeconds * windowInTimeouts;
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(std::min(seconds, longestWindowSeconds)));
}

}  // namespace delver
