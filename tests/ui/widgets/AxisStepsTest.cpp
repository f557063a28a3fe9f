// Steps between axis marks: readable steps, whole steps for sample numbers, and no more marks
// than the axis has room for.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ui/widgets/AxisSteps.h"

namespace delver::ui {
namespace {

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

TEST(AxisSteps, MarksAreCountedInsideTheRange) {
    EXPECT_EQ(marksWithin(0.0, 1.0, 0.25), 5);
    EXPECT_EQ(marksWithin(0.1, 0.9, 0.25), 3);
    EXPECT_EQ(marksWithin(-1.0, 1.0, 1.0), 3);
    EXPECT_EQ(marksWithin(0.1, 0.2, 1.0), 0);
    EXPECT_EQ(marksWithin(1.0, 0.0, 1.0), 0);
}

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

TEST(AxisSteps, AsManyLabelsAsFitOneAboveTheOther) {
    // Labels 13 high need 19 each: a 40-pixel row has room for 3 at most, 20 pixels for 2.
    EXPECT_EQ(marksThatFit(40, 13, 3), 3);
    EXPECT_EQ(marksThatFit(40, 13, 5), 3);
    EXPECT_EQ(marksThatFit(20, 13, 5), 2);
    EXPECT_EQ(marksThatFit(0, 13, 5), 2);
    EXPECT_EQ(marksThatFit(400, 13, 5), 5);
}

}  // namespace
}  // namespace delver::ui
