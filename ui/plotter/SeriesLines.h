// How a series becomes the polyline a chart draws: gaps for values that are not numbers, and the
// monotone (Fritsch-Carlson) smoothing of the smooth-lines option.
#pragma once

#include <QPointF>
#include <optional>
#include <vector>

#include "app/PlotSeries.h"

namespace delver::ui {

// The tangents of the monotone cubic through `points` (increasing x, all finite): the mean of
// the neighbouring secants, zero at a local extreme or beside a flat segment, and scaled down
// where it would overshoot (Fritsch-Carlson). One tangent per point.
std::vector<double> monotoneTangents(const std::vector<QPointF>& points);

// The monotone cubic through `points` sampled with `steps` segments between two neighbouring
// points (steps 1 gives the points themselves). Every sample between two points lies within the
// range of those two points' y, so the curve never overshoots.
std::vector<QPointF> monotoneCurve(const std::vector<QPointF>& points, int steps);

// The polyline of a series: runs of finite values, each smoothed when `smooth` is set, joined by
// one point with a NaN y (a gap) where a value is NaN or infinite. The smoothing adds at most
// `smoothBudget` points in all, so long windows stay cheap to draw.
std::vector<QPointF> seriesPolyline(const std::vector<PlotPoint>& points, bool smooth,
                                    int smoothBudget = 1500);

// The smallest and largest finite y of `points`; nothing when there is none.
struct ValueRange {
    double lower = 0.0;
    double upper = 0.0;
};
std::optional<ValueRange> finiteRange(const std::vector<PlotPoint>& points);

}  // namespace delver::ui
