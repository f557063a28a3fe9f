// Monotone lines, gaps, sparkline thinning and domains, card grid and stacked row geometry,
// paging through cards and the colour rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "app/PlotWindow.h"
#include "ui/plotter/CardLayout.h"
#include "ui/plotter/PlotPalette.h"
#include "ui/plotter/SeriesLines.h"
#include "ui/plotter/Sparkline.h"

namespace delver::ui {
namespace {

// Non-finite inputs for the series tests. The line code has to turn them into gaps, and the range
// code has to leave them out.
const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

// The x values run 1, 2, 3… in input order, so {0, 10, 0} becomes (1,0), (2,10), (3,0). The
// monotone curve tests rely on this strictly rising x.
std::vector<QPointF> pointsOf(const std::vector<double>& ys) {
    std::vector<QPointF> points;
    for (std::size_t i = 0; i < ys.size(); ++i) {
        points.emplace_back(static_cast<double>(i + 1), ys[i]);
    }
    return points;
}

// Each shape is drawn with 8 samples per segment. The seven-point step shape must give 6 × 8 + 1 =
// 49 curve points.
TEST(MonotoneCurve, PassesThroughEveryPointAndNeverLeavesTheNeighboursRange) {
    const std::vector<std::vector<double>> shapes = {
        {0, 10, 0, 10, 0},                   // zig-zag: every inner point an extreme
        {0, 0.1, 0.2, 50, 50.1, 50.2, 100},  // steep step between flat stretches
        {5, 5, 5, 6, 5, 5},                  // flat with one bump
        {1, 2, 4, 8, 16, 32, 64},            // growing fast (tangents scaled down)
        {3, -1, -1.5, 20, 19.9, -40, 0},
    };
    for (const auto& ys : shapes) {
        const std::vector<QPointF> points = pointsOf(ys);
        const int steps = 8;
        const std::vector<QPointF> curve = monotoneCurve(points, steps);
        // The curve holds `steps` samples for each gap between neighbours, plus the final data
        // point.
        ASSERT_EQ(curve.size(), (points.size() - 1) * steps + 1);
        for (std::size_t k = 0; k + 1 < points.size(); ++k) {
            const double low = std::min(points[k].y(), points[k + 1].y());
            const double high = std::max(points[k].y(), points[k + 1].y());
            // Each segment begins exactly at its data point. The samples between two points must
            // stay strictly inside their x interval and inside the y range of the two ends, so
            // nothing overshoots.
            EXPECT_EQ(curve[k * steps], points[k]);
            for (int s = 1; s < steps; ++s) {
                const QPointF& sample = curve[k * steps + s];
                EXPECT_GE(sample.y(), low);
                EXPECT_LE(sample.y(), high);
                EXPECT_GT(sample.x(), points[k].x());
                EXPECT_LT(sample.x(), points[k + 1].x());
            }
        }
        EXPECT_EQ(curve.back(), points.back());
    }
}

TEST(MonotoneCurve, IsLevelAtExtremesAndSmoothOnSlopes) {
    // In {0, 10, 0, 2, 4}, index 1 is a peak and index 2 a valley, so both tangents must be flat.
    // At index 3 the secants on both sides are (2−0)/1 and (4−2)/1, so its tangent is 2.
    const std::vector<double> tangents = monotoneTangents(pointsOf({0, 10, 0, 2, 4}));
    EXPECT_EQ(tangents[1], 0.0);  // a peak
    EXPECT_EQ(tangents[2], 0.0);  // a valley
    EXPECT_DOUBLE_EQ(tangents[3], 2.0);
    // The Fritsch-Carlson limit: a / secant and b / secant inside the circle of radius 3.
    const std::vector<QPointF> steep = pointsOf({0, 1, 100, 101});
    const std::vector<double> limited = monotoneTangents(steep);
    // The middle segment runs from (2,1) to (3,100), so its secant is 99.
    const double secant = 99.0;
    EXPECT_LE(std::hypot(limited[1] / secant, limited[2] / secant), 3.0 + 1e-9);
    // Smoothing leaves the curve strictly between two points on a slope (not a straight line).
    const std::vector<QPointF> curve = monotoneCurve(pointsOf({0, 1, 4, 9}), 2);
    EXPECT_NE(curve[3].y(), 2.5);
}

TEST(SeriesPolyline, NonNumbersAreGapsAndStraightLinesKeepThePoints) {
    const std::vector<PlotPoint> points{{1, 1.0}, {2, 2.0}, {3, nan}, {4, inf},
                                        {5, 3.0}, {6, 4.0}, {7, -inf}};
    // NaN at x 3 and +inf at x 4 collapse into a single NaN gap entry. The trailing −inf becomes
    // one more gap, which gives 6 entries from 7 points.
    const std::vector<QPointF> line = seriesPolyline(points, false);
    ASSERT_EQ(line.size(), 6u);
    EXPECT_EQ(line[0], QPointF(1, 1));
    EXPECT_EQ(line[1], QPointF(2, 2));
    EXPECT_TRUE(std::isnan(line[2].y()));  // one gap for the two bad values
    EXPECT_EQ(line[3], QPointF(5, 3));
    EXPECT_EQ(line[4], QPointF(6, 4));
    EXPECT_TRUE(std::isnan(line[5].y()));
    // The smoothed path must not carry any infinity through into its samples either.
    for (const QPointF& point : seriesPolyline(points, true)) {
        EXPECT_FALSE(std::isinf(point.y()));
    }
    // Only the finite values 1, 2, 3 and 4 count toward the range. With no finite value at all
    // there is no range.
    const auto range = finiteRange(points);
    ASSERT_TRUE(range.has_value());
    EXPECT_EQ(range->lower, 1.0);
    EXPECT_EQ(range->upper, 4.0);
    EXPECT_FALSE(finiteRange({{1, nan}, {2, inf}}).has_value());
}

TEST(SeriesPolyline, SmoothingStaysWithinItsBudget) {
    std::vector<PlotPoint> points;
    for (int i = 1; i <= 1001; ++i) {
        points.push_back({i, std::sin(i / 10.0)});
    }
    // 1001 points with a smoothing budget of 4000 may yield at most 4001 points. The straight line
    // keeps every input point.
    EXPECT_LE(seriesPolyline(points, true, 4000).size(), 4001u);
    EXPECT_EQ(seriesPolyline(points, false).size(), 1001u);
}

// Points are numbered with x from 1 and y equal to their index, so any two points differ and kept
// points can be checked by position.
std::vector<PlotPoint> numbered(int n) {
    std::vector<PlotPoint> points;
    for (int i = 0; i < n; ++i) {
        points.push_back({i + 1, static_cast<double>(i)});
    }
    return points;
}

// The sparkline draws the published window's thinning, with the card's smaller limit.
TEST(SparklineThinning, KeepsEveryKthPointAndTheNewest) {
    // The fields are: input count, the sparkline's limit, the expected kept count, and the stride
    // between kept points.
    struct Case {
        int points;
        std::size_t maxPoints;
        std::size_t kept;
        int step;
    };
    // Traced: 1000 points with limit 200 take every 5th point (0…995) and then the newest (999),
    // which makes 201. With 201 points, every 2nd point gives 0…200, and 200 is already the
    // newest, so 101 are kept. A limit of 0 or 1 keeps all 50 points, and no input keeps nothing.
    const Case cases[] = {
        {1000, 200, 201, 5}, {201, 200, 101, 2}, {200, 200, 200, 1},
        {50, 1, 50, 1},      {50, 0, 50, 1},     {0, 200, 0, 1},
    };
    for (const Case& c : cases) {
        const std::vector<PlotPoint> input = numbered(c.points);
        Sparkline sparkline(c.maxPoints);
        PlotSeries series;
        series.points = input;
        sparkline.show(series, {0, 1}, false);
        const std::vector<PlotPoint>& kept = sparkline.drawnPoints();
        ASSERT_EQ(kept.size(), c.kept) << c.points << " " << c.maxPoints;
        // Every kept point except the last sits at position i × step in the input. The last one is
        // always the newest input point.
        for (std::size_t i = 0; i + 1 < kept.size(); ++i) {
            EXPECT_EQ(kept[i], input[i * static_cast<std::size_t>(c.step)]);
        }
        if (!input.empty()) {
            EXPECT_EQ(kept.back(), input.back());
        }
    }
}

TEST(SparklineThinning, TheNewestPointIsKeptByPositionEvenWhenAKeptPointHasItsX) {
    // Six points, limit 2: step 3 takes positions 0 and 3; the newest (position 5) shares x with
    // position 3 but is a later sample, so it is drawn too.
    const std::vector<PlotPoint> input = {{1, 0.0}, {2, 1.0}, {3, 2.0},
                                          {4, 3.0}, {5, 4.0}, {4, 9.0}};
    const std::vector<PlotPoint> kept = thinPoints(input, 2);
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[1], input[3]);
    EXPECT_EQ(kept.back(), input.back());
}

TEST(SparklineYDomain, PadsATenthOfTheSpanOrOneUnit) {
    using Domain = std::pair<double, double>;
    // With no statistics the domain is 0..1. When min equals max (21.5), it is padded by one unit
    // each way. A span of 10 is padded by a tenth (1) each way. Non-finite statistics fall back to
    // 0..1.
    EXPECT_EQ(Sparkline::yDomain(std::nullopt), Domain(0.0, 1.0));
    EXPECT_EQ(Sparkline::yDomain(PlotStatistics{21.5, 21.5, 21.5, 1}), Domain(20.5, 22.5));
    EXPECT_EQ(Sparkline::yDomain(PlotStatistics{10, 20, 15, 0}), Domain(9.0, 21.0));
    EXPECT_EQ(Sparkline::yDomain(PlotStatistics{nan, nan, nan, 4}), Domain(0.0, 1.0));
    EXPECT_EQ(Sparkline::yDomain(PlotStatistics{-inf, 3, 0, 4}), Domain(0.0, 1.0));
}

TEST(CardGrid, ColumnsAndWidthsFollowThePaneWidth) {
    struct Case {
        int width;
        CardGrid grid;
    };
    // Below 490 px there is one column, which is at least 230 wide. From 490 px there are two
    // columns. At 1200 px there are still four columns, and the extra width goes into wider cards.
    const Case cases[] = {
        {0, {1, 230}},   {150, {1, 230}}, {250, {1, 230}},  {489, {1, 460}},  {490, {2, 230}},
        {500, {2, 235}}, {740, {3, 233}}, {1000, {4, 237}}, {1200, {4, 287}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cardGridFor(c.width), c.grid) << c.width;
    }
}

TEST(StackedRows, RowHeightsAndScrolling) {
    struct Case {
        int height;
        int visible;
        StackedRows rows;
    };
    // Four rows in 300 px would be 75 each, so they are held at 96 and scroll. 400 and 401 px give
    // rows of 100 that fit. No visible rows take the whole height. Two rows in 150 px are held at
    // 96 and scroll.
    const Case cases[] = {
        {300, 4, {96, true}},   {400, 4, {100, false}}, {401, 4, {100, false}},
        {300, 0, {300, false}}, {300, 2, {150, false}}, {150, 2, {96, true}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(stackedRowsFor(c.height, c.visible), c.rows) << c.height << " " << c.visible;
    }
}

TEST(CardPaging, StepsWrapAndGoneCardsCollapse) {
    const std::vector<std::string> abc{"A", "B", "C"};
    using Name = std::optional<std::string>;
    // Stepping wraps at both ends, and a single card steps to itself. With no current card, or one
    // not in the list, the step gives nothing. keptCard keeps a current card only while the list
    // still holds it.
    EXPECT_EQ(steppedCard(abc, Name("B"), +1), Name("C"));
    EXPECT_EQ(steppedCard(abc, Name("C"), +1), Name("A"));
    EXPECT_EQ(steppedCard(abc, Name("A"), -1), Name("C"));
    EXPECT_EQ(steppedCard({"A"}, Name("A"), +1), Name("A"));
    EXPECT_EQ(steppedCard(abc, std::nullopt, +1), std::nullopt);
    EXPECT_EQ(steppedCard(abc, Name("Z"), -1), std::nullopt);
    EXPECT_EQ(keptCard({"A", "C"}, Name("B")), std::nullopt);
    EXPECT_EQ(keptCard({"A", "C"}, Name("C")), Name("C"));
}

TEST(PlotPalette, ColourIndexesWrapRoundTwelve) {
    // The palette has twelve colours, and indexes wrap modulo twelve in both directions: 13 gives
    // entry 1 and −1 gives entry 11.
    EXPECT_EQ(seriesColor(0), QColor(0, 122, 255));
    EXPECT_EQ(seriesColor(12), seriesColor(0));
    EXPECT_EQ(seriesColor(13), plotPalette()[1]);
    EXPECT_EQ(seriesColor(-1), plotPalette()[11]);
    EXPECT_EQ(plotPalette().size(), 12u);
}

}  // namespace
}  // namespace delver::ui
