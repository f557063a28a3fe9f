// The steps between axis marks: readable steps (1, 2, 2.5 or 5 times a power of ten), whole
// steps for an axis of sample or record numbers, and marks that stand apart on the axis.
#include "ui/widgets/AxisSteps.h"

#include <algorithm>
#include <cmath>

namespace delver::ui {

namespace {

constexpr double mantissas[] = {1.0, 2.0, 2.5, 5.0, 10.0};

// The readable step at or above `step` from `choices`.
template <typename Choices>
double stepFrom(double step, const Choices& choices) {
    if (!(step > 0) || !std::isfinite(step)) {
        return 1.0;
    }
    const double magnitude = std::pow(10.0, std::floor(std::log10(step)));
    for (const double mantissa : choices) {
        // A hair of tolerance: 0.3 / 0.1 must give 3 tenths' neighbour 5, not fail on rounding.
        if (mantissa * magnitude >= step * (1 - 1e-9)) {
            return mantissa * magnitude;
        }
    }
    return 10.0 * magnitude;
}

}  // namespace

double readableStepAtLeast(double step) {
    return stepFrom(step, mantissas);
}

int marksWithin(double lower, double upper, double step) {
    if (!(step > 0) || !std::isfinite(lower) || !std::isfinite(upper) || upper < lower) {
        return 0;
    }
    const double first = std::ceil(lower / step - 1e-9);
    const double last = std::floor(upper / step + 1e-9);
    return last < first ? 0 : static_cast<int>(std::min(last - first + 1, 1e6));
}

double stepForAtMost(double lower, double upper, double step, int maxMarks) {
    maxMarks = std::max(1, maxMarks);
    double chosen = step > 0 && std::isfinite(step) ? step : readableStepAtLeast(step);
    for (int guard = 0; guard < 64 && marksWithin(lower, upper, chosen) > maxMarks; ++guard) {
        chosen = readableStepAtLeast(chosen * (1 + 1e-6));
    }
    return chosen;
}

double wholeStep(double step) {
    static constexpr double wholeMantissas[] = {1.0, 2.0, 5.0, 10.0};
    return std::max(1.0, stepFrom(step, wholeMantissas));
}

double stepForLabels(double lower, double upper, double step, int length, int labelHeight,
                     int desired) {
    double chosen = step;
    const double span = upper - lower;
    if (length > 0 && span > 0 && std::isfinite(span)) {
        // Each label keeps at least half its height of space to the next.
        const double pitch = std::max(1, labelHeight + labelHeight / 2);
        const double apart = span * pitch / length;
        if (chosen < apart) {
            chosen = readableStepAtLeast(apart);
        }
    }
    return stepForAtMost(lower, upper, chosen, desired);
}

}  // namespace delver::ui
