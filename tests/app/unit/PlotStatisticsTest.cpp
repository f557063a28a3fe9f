// Plot statistics, the decimals hint, the flat-lines test and the window's trimming and thinning.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/PlotStatistics.h"
#include "app/PlotWindow.h"

namespace delver {
namespace {

const double nan = std::numeric_limits<double>::quiet_NaN();

// x numbers the values from 1 in order, so {3, -4} becomes (1, 3), (2, -4).
std::vector<PlotPoint> pointsOf(const std::vector<double>& values) {
    std::vector<PlotPoint> points;
    std::int64_t x = 0;
    for (double value : values) {
        points.push_back(PlotPoint{++x, value});
    }
    return points;
}

// Points with x from 1 to count and y equal to x.
std::vector<PlotPoint> rampOf(std::int64_t count) {
    std::vector<PlotPoint> points;
    for (std::int64_t x = 1; x <= count; ++x) {
        points.push_back(PlotPoint{x, static_cast<double>(x)});
    }
    return points;
}

// The cases show the count capped at four. NaN and infinity take the cap, and 1234.5678 stops at
// three because 1234567.8 is already whole within the relative tolerance.
TEST(PlotDecimalsTest, CountsTheMostDecimalsAnyValueNeedsUpToFour) {
    struct Case {
        std::vector<double> values;
        int decimals;
    };
    const Case cases[] = {
        {{}, 0},
        {{3, 4}, 0},
        {{1.5, 2.25}, 2},
        {{0.123456}, 4},
        {{0.1}, 1},
        {{-2.5}, 1},  // -25 is whole: halves round away from zero
        {{0.001}, 3},
        {{0.0000001}, 0},   // below 1 the tolerance is absolute
        {{10000000.5}, 0},  // from 1 on it is relative to the value
        {{0.5, 0.25, 7}, 2},
        {{0.123456, 1}, 4},
        {{nan}, 4},
        {{std::numeric_limits<double>::infinity()}, 4},
        {{1234.5678}, 3},  // 1234567.8 is whole within a millionth of itself
        {{-0.75}, 2},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testing::PrintToString(testCase.values));
        EXPECT_EQ(plotDecimals(testCase.values), testCase.decimals);
    }
}

TEST(PlotStatisticsTest, MinMaxMeanAndDecimalsOfTheWindow) {
    // No points give no statistics. In {3, -4, 10, 7} the sum is 16 over 4 points, so the mean is
    // 4, and whole values need 0 decimals.
    EXPECT_EQ(makePlotStatistics({}), std::nullopt);
    std::vector<PlotPoint> points = pointsOf({1.5, 2.25});
    EXPECT_EQ(makePlotStatistics(points), (PlotStatistics{1.5, 2.25, 1.875, 2}));
    points = pointsOf({3, -4, 10, 7});
    EXPECT_EQ(makePlotStatistics(points), (PlotStatistics{-4, 10, 4, 0}));
}

// A NaN in first place makes min, max and mean all NaN, and the decimals take the cap of 4.
TEST(PlotStatisticsTest, ANotANumberFirstValueStaysInMinAndMax) {
    std::vector<PlotPoint> first = pointsOf({nan, 1, 2});
    std::optional<PlotStatistics> statistics = makePlotStatistics(first);
    ASSERT_TRUE(statistics.has_value());
    EXPECT_TRUE(std::isnan(statistics->min));
    EXPECT_TRUE(std::isnan(statistics->max));
    EXPECT_TRUE(std::isnan(statistics->mean));
    EXPECT_EQ(statistics->decimals, 4);
    // Statistics holding NaN are never equal, so each publish of them counts as a change.
    EXPECT_NE(statistics, makePlotStatistics(first));

    // A NaN after the first value leaves min 1 and max 3 from the other points. It still makes the
    // mean NaN.
    std::vector<PlotPoint> later = pointsOf({1, nan, 3});
    statistics = makePlotStatistics(later);
    ASSERT_TRUE(statistics.has_value());
    EXPECT_EQ(statistics->min, 1);
    EXPECT_EQ(statistics->max, 3);
    EXPECT_TRUE(std::isnan(statistics->mean));
}

// Only the name and the y values vary. The second field is 0 and the last one is absent in every
// series built here.
PlotSeries seriesOf(const std::string& name, const std::vector<double>& values) {
    return PlotSeries{name, 0, pointsOf(values), std::nullopt};
}

// Each series is measured from zero to its farthest value, and the charts differ once the largest
// height is at least twenty times the smallest. 0..20 differs from 0..1, but 0..19.9 does not.
// Constant 5 against constant 100 gives heights 5 and 100, and -30..-29 against 0..1 gives 30 and
// 1. Series that are empty, all zero or NaN are left out.
TEST(PlotRangesDifferTest, ComparesTheExtentsOfChartsThatIncludeZero) {
    struct Case {
        const char* name;
        std::vector<PlotSeries> series;
        bool differ;
    };
    const Case cases[] = {
        {"0..1 against 0..25", {seriesOf("a", {0, 1}), seriesOf("b", {0, 25})}, true},
        {"0..1 against 0..20", {seriesOf("a", {0, 1}), seriesOf("b", {0, 20})}, true},
        {"0..1 against 0..19", {seriesOf("a", {0, 1}), seriesOf("b", {0, 19.9})}, false},
        {"all constant at 0", {seriesOf("a", {0, 0}), seriesOf("b", {0})}, false},
        {"one line", {seriesOf("a", {0, 1000})}, false},
        {"nothing", {}, false},
        // Flat lines far from zero still have the height of a chart down to zero.
        {"constant 5 against constant 100", {seriesOf("a", {5}), seriesOf("b", {100, 100})}, true},
        {"negative -30..-29 against 0..1",
         {seriesOf("a", {-30, -29}), seriesOf("b", {0, 1})},
         true},
        {"a zero line does not count",
         {seriesOf("a", {0}), seriesOf("b", {0, 1}), seriesOf("c", {0, 5})},
         false},
        {"an empty line does not count",
         {seriesOf("a", {}), seriesOf("b", {0, 1}), seriesOf("c", {0, 5})},
         false},
        {"a NaN line does not count", {seriesOf("a", {nan}), seriesOf("b", {0, 100})}, false},
        {"the smallest against the largest of three",
         {seriesOf("a", {2}), seriesOf("b", {10}), seriesOf("c", {40})},
         true},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(plotRangesDiffer(testCase.series), testCase.differ);
    }
}

// The window keeps only points whose x is above the cutoff. On x from 1 to 10, cutoff 7 leaves 8,
// 9 and 10, and cutoff 10 leaves nothing. Cutoffs 0 and -5 keep all ten because every x is
// positive.
TEST(PlotWindowTest, TheWindowHoldsThePointsAfterTheCutoff) {
    std::vector<PlotPoint> points = rampOf(10);
    EXPECT_EQ(plotWindow(points, 0).size(), 10u);
    EXPECT_EQ(plotWindow(points, -5).size(), 10u);
    std::span<const PlotPoint> window = plotWindow(points, 7);
    ASSERT_EQ(window.size(), 3u);
    EXPECT_EQ(window.front().x, 8);
    EXPECT_TRUE(plotWindow(points, 10).empty());
    EXPECT_TRUE(plotWindow({}, 3).empty());
}

TEST(PlotWindowTest, TrimmingDropsOldPointsButKeepsASeriesThatIsAllOld) {
    std::vector<PlotPoint> points = rampOf(10);
    // Trimming at 6 keeps x 7 to 10. A series with no point past the cutoff, like 1..5 against 20,
    // is left whole instead of emptied.
    trimPlotPoints(points, 6);
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(points.front().x, 7);
    EXPECT_EQ(points.back().x, 10);

    std::vector<PlotPoint> old = rampOf(5);
    trimPlotPoints(old, 20);
    EXPECT_EQ(old, rampOf(5));
}

// The cases fit a step equal to count divided by 1000, rounded up. A count of 1000 keeps every
// point, 1001 gives step 2, and 5001 gives step 6. For 5001, x = 1, 7, …, 4999 is 834 points, plus
// the last point, giving 835. For 5000, x = 1 to 4996 is 1000 points, plus 5000 added on its own,
// giving 1001, the bound checked below.
TEST(PlotWindowTest, ThinningKeepsEveryStepthPointAndTheLast) {
    struct Case {
        std::int64_t count;
        std::size_t published;
        std::int64_t step;
    };
    const Case cases[] = {
        {0, 0, 1},      {1, 1, 1},      {1000, 1000, 1}, {1001, 501, 2}, {1002, 502, 2},
        {2500, 834, 3}, {2501, 835, 3}, {5000, 1001, 5}, {5001, 835, 6},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.count);
        std::vector<PlotPoint> window = rampOf(testCase.count);
        std::vector<PlotPoint> thinned = thinPoints(window, plotThinningLimit);
        ASSERT_EQ(thinned.size(), testCase.published);
        // An empty window thins to nothing and has no last point to compare.
        if (testCase.count == 0) {
            continue;
        }
        EXPECT_EQ(thinned.back(), window.back());
        EXPECT_LE(thinned.size(), plotThinningLimit + 1);
        // Every point but a last one added on its own sits at a multiple of the step.
        for (std::size_t index = 0; index + 1 < thinned.size(); ++index) {
            // The first point is always kept and the ramp starts at x = 1, so kept point number
            // index sits at 1 + index × step.
            EXPECT_EQ(thinned[index].x, 1 + static_cast<std::int64_t>(index) * testCase.step);
        }
    }
}

}  // namespace
}  // namespace delver
