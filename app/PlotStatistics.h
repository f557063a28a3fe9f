// Statistics of a plot window and the test for lines whose value ranges differ widely.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "app/PlotSeries.h"

namespace delver {

// Decimals (0 to 4) that `values` need: the smallest d up to 3 at which every value times 10^d is
// whole within 1e-6 (relative to the scaled value when its magnitude is at least 1), else 4.
int plotDecimals(std::span<const double> values);

// Min, max and mean of the points' values, with plotDecimals of them; none without points. Min
// and max are running comparisons from the first point, so a first value of NaN stays in both.
std::optional<PlotStatistics> makePlotStatistics(std::span<const PlotPoint> points);

// True when, among the given series that have points, at least two have a positive extent (the
// height of a chart that includes zero: the larger of max - min and the largest magnitude) and the
// largest extent is at least 20 times the smallest: some of those lines would look flat.
bool plotRangesDiffer(const std::vector<PlotSeries>& visibleSeries);

}  // namespace delver
