// The sliding window of a plot series: which points it holds, trimming and thinning for drawing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "app/PlotSeries.h"

namespace delver {

// Most points a published line holds before thinning starts (the last point may add one more).
inline constexpr std::size_t plotThinningLimit = 1000;

// The points with x greater than `cutoff` (the newest sample index minus the window size); the
// points are in increasing x, so these are a tail of them. Empty when every point is older.
std::span<const PlotPoint> plotWindow(std::span<const PlotPoint> points, std::int64_t cutoff);

// Drops the points at or before `cutoff`; a series whose points are all that old keeps them all
// (its published window is empty anyway).
void trimPlotPoints(std::vector<PlotPoint>& points, std::int64_t cutoff);

// The points as drawn, at most about `limit` of them: all of them up to `limit` points (or when
// `limit` is below 2); beyond, every step-th point from the first (step the smallest whole number
// not below n / limit) and the newest one when the steps did not take it. The published window
// uses plotThinningLimit; a grid card's sparkline its own smaller limit.
std::vector<PlotPoint> thinPoints(std::span<const PlotPoint> points, std::size_t limit);

}  // namespace delver
