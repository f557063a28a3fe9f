// Steps between axis marks: readable steps, whole steps for sample numbers, and labels that stand
// apart on the axis.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "ui/widgets/AxisSteps.h"

namespace delver::ui {
namespace {

// The result is the smallest of 1, 2, 2.5 or 5 times a power of ten that is not below the step:
// 0.3 gives 0.5, 2.2 gives 2.5 and 120 gives 200. Zero and NaN both fall back to 1.
TEST(AxisSteps, ReadableStepsAreOneTwoTwoAndAHalfOrFiveTimesAPowerOfTen) {
    struct Case {
        double step;
        double readable;
    };
    for (const Case c : {Case{0.3, 0.5}, Case{1.0, 1.0}, Case{1.1, 2.0}, Case{2.2, 2.5},
                         Case{3.0, 5.0}, Case{7.0, 10.0}, Case{0.0004, 0.0005}, Case{120, 200}}) {
        EXPECT_DOUBLE_EQ(readableStepAtLeast(c.step), c.readable) << c.step;
    }
    EXPECT_DOUBLE_EQ(readableStepAtLeast(0.0), 1.0);
    EXPECT_DOUBLE_EQ(readableStepAtLeast(std::numeric_limits<double>::quiet_NaN()), 1.0);
}

// Counts the multiples of the step between lower and upper, both ends included: 0..1 at 0.25 gives
// 0, 0.25, 0.5, 0.75 and 1, which is 5. A reversed range gives none.
TEST(AxisSteps, MarksAreCountedInsideTheRange) {
    EXPECT_EQ(marksWithin(0.0, 1.0, 0.25), 5);
    EXPECT_EQ(marksWithin(0.1, 0.9, 0.25), 3);
    EXPECT_EQ(marksWithin(-1.0, 1.0, 1.0), 3);
    EXPECT_EQ(marksWithin(0.1, 0.2, 1.0), 0);
    EXPECT_EQ(marksWithin(1.0, 0.0, 1.0), 0);
}

// The step is raised through readable steps until its marks fit. With at most one mark on 0..1, a
// step of 1 still gives 0 and 1, so the step rises to 2, which leaves only 0.
TEST(AxisSteps, AStepGrowsUntilItsMarksFit) {
    struct Case {
        double lower, upper, step;
        int maxMarks;
        double chosen;
    };
    for (const Case c : {Case{19.5, 22.5, 0.5, 5, 1.0},     // 7 marks at 0.5, 3 at 1
                         Case{19.5, 22.5, 0.5, 2, 2.0},     // 20 and 22
                         Case{0.0, 1.0, 0.25, 5, 0.25},     // fits already
                         Case{0.0, 100.0, 10.0, 2, 100.0},  // 0 and 100
                         Case{0.0, 1.0, 0.25, 1, 2.0}}) {
        const double chosen = stepForAtMost(c.lower, c.upper, c.step, c.maxMarks);
        EXPECT_DOUBLE_EQ(chosen, c.chosen) << c.lower << ".." << c.upper << " " << c.maxMarks;
        // Taking the larger of 1 and maxMarks keeps a single mark acceptable even when the limit
        // is below one.
        EXPECT_LE(marksWithin(c.lower, c.upper, chosen), std::max(1, c.maxMarks));
    }
}

TEST(AxisSteps, SampleNumbersGetWholeSteps) {
    struct Case {
        double step;
        double whole;
    };
    for (const Case c : {Case{0.5, 1.0}, Case{0.25, 1.0}, Case{2.5, 5.0}, Case{2.0, 2.0},
                         Case{25.0, 50.0}, Case{100.0, 100.0}}) {
        const double step = wholeStep(c.step);
        EXPECT_DOUBLE_EQ(step, c.whole) << c.step;
        EXPECT_DOUBLE_EQ(step, std::round(step));
    }
}

TEST(AxisSteps, LabelsStandALabelAndAHalfApartAndNoMoreThanDesired) {
    struct Case {
        double lower, upper, step;
        int length, labelHeight, desired;
        double chosen;
    };
    for (const Case c : {
             // 3 marks fit 36 pixels at 1, yet 10 pixels apart: labels 10 high need 15.
             Case{0.0, 3.6, 1.0, 36, 10, 3, 2.0},
             // Labels 16 high in the same row need 24: 0 and 2.5.
             Case{0.0, 3.6, 1.0, 36, 16, 3, 2.5},
             Case{19.5, 22.5, 0.5, 40, 13, 3, 2.0},     // 20 and 22, 26.7 pixels apart
             Case{19.5, 22.5, 0.5, 20, 13, 5, 5.0},     // too short for two: 20 alone
             Case{0.0, 100.0, 10.0, 400, 13, 5, 25.0},  // room for more, five desired
             Case{0.0, 1.0, 0.25, 400, 13, 5, 0.25},    // fits already
             Case{0.0, 1.0, 0.25, 0, 13, 5, 0.25},      // no length yet: the count alone
         }) {
        // Besides the count limit, the step must put neighbouring marks at least one and a half
        // label heights apart in pixels. A length of 0 falls back to the count alone.
        const double chosen =
            stepForLabels(c.lower, c.upper, c.step, c.length, c.labelHeight, c.desired);
        const std::string label = std::to_string(c.lower) + ".." + std::to_string(c.upper) +
                                  " on " + std::to_string(c.length) + " px";
        EXPECT_DOUBLE_EQ(chosen, c.chosen) << label;
        const int marks = marksWithin(c.lower, c.upper, chosen);
        EXPECT_LE(marks, c.desired) << label;
        // Pixel spacing is step times length over range: 2.0 × 36 / 3.6 gives 20 pixels, which is
        // at least 15 for labels 10 high. The check is skipped without a length or with only one
        // mark, since then no two labels can overlap.
        if (c.length > 0 && marks > 1) {
            EXPECT_GE(chosen * c.length / (c.upper - c.lower), 1.5 * c.labelHeight) << label;
        }
    }
}

}  // namespace
}  // namespace delver::ui
