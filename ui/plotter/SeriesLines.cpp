// How a series becomes the polyline a chart draws: gaps for values that are not numbers, and the
// monotone (Fritsch-Carlson) smoothing of the smooth-lines option.
#include "ui/plotter/SeriesLines.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace delver::ui {

// Each secant is the slope of one interval, and a zero width gives a secant of 0, which the last
// pass turns into flat tangents at both ends. Example: (0,0), (1,1), (2,3) give secants 1 and 2
// and tangents 1, 1.5 and 2.
std::vector<double> monotoneTangents(const std::vector<QPointF>& points) {
    const std::size_t n = points.size();
    std::vector<double> tangents(n, 0.0);
    if (n < 2) {
        return tangents;
    }
    std::vector<double> secants(n - 1);
    for (std::size_t k = 0; k + 1 < n; ++k) {
        const double dx = points[k + 1].x() - points[k].x();
        secants[k] = dx != 0.0 ? (points[k + 1].y() - points[k].y()) / dx : 0.0;
    }
    // The end points have only one neighbouring interval, so each takes that interval's secant as
    // its tangent.
    tangents[0] = secants[0];
    tangents[n - 1] = secants[n - 2];
    for (std::size_t k = 1; k + 1 < n; ++k) {
        // A change of direction or a flat neighbour is an extreme: the curve stays level there.
        tangents[k] = secants[k - 1] * secants[k] > 0.0 ? (secants[k - 1] + secants[k]) / 2 : 0.0;
    }
    // Runs in order, so a tangent already shrunk for interval k may be shrunk again for interval k
    // + 1; a rescale only ever makes tangents smaller.
    for (std::size_t k = 0; k + 1 < n; ++k) {
        if (secants[k] == 0.0) {
            tangents[k] = 0.0;
            tangents[k + 1] = 0.0;
            continue;
        }
        const double a = tangents[k] / secants[k];
        const double b = tangents[k + 1] / secants[k];
        const double length = a * a + b * b;
        // Tangents whose ratio pair lies outside the circle of radius 3 are pulled onto it.
        // Example: secant 1 with tangents 4 and 4 gives a length of 32, t ≈ 0.53, and both
        // tangents become about 2.12.
        if (length > 9.0) {
            const double t = 3.0 / std::sqrt(length);
            tangents[k] = t * a * secants[k];
            tangents[k + 1] = t * b * secants[k];
        }
    }
    return tangents;
}

// Returns (n − 1)·steps + 1 points, so 3 points at 4 steps give 9. Fewer than 3 points, or steps
// of 1 or less, come back unchanged.
std::vector<QPointF> monotoneCurve(const std::vector<QPointF>& points, int steps) {
    if (points.size() < 3 || steps <= 1) {
        return points;
    }
    const std::vector<double> tangents = monotoneTangents(points);
    std::vector<QPointF> curve;
    curve.reserve((points.size() - 1) * static_cast<std::size_t>(steps) + 1);
    for (std::size_t k = 0; k + 1 < points.size(); ++k) {
        const QPointF& p0 = points[k];
        const QPointF& p1 = points[k + 1];
        // The tangents are slopes per unit of x, so they are multiplied by the interval width h to
        // fit the basis in t from 0 to 1.
        const double h = p1.x() - p0.x();
        // Each interval adds its start point and steps − 1 inner samples; the last point is added
        // once after the loop.
        curve.push_back(p0);
        for (int s = 1; s < steps; ++s) {
            const double t = static_cast<double>(s) / steps;
            const double t2 = t * t;
            const double t3 = t2 * t;
            // Cubic Hermite basis.
            const double y = (2 * t3 - 3 * t2 + 1) * p0.y() + (t3 - 2 * t2 + t) * h * tangents[k] +
                             (-2 * t3 + 3 * t2) * p1.y() + (t3 - t2) * h * tangents[k + 1];
            // Rounding may step a hair past a neighbour; the curve never leaves their range.
            const double low = std::min(p0.y(), p1.y());
            const double high = std::max(p0.y(), p1.y());
            curve.emplace_back(p0.x() + t * h, std::clamp(y, low, high));
        }
    }
    curve.push_back(points.back());
    return curve;
}

std::vector<QPointF> seriesPolyline(const std::vector<PlotPoint>& points, bool smooth,
                                    int smoothBudget) {
    std::vector<QPointF> line;
    line.reserve(points.size());
    // Example: the budget of 1500 over 300 points gives 5 steps, 100 points would give 15 and are
    // held to 8, and 2000 points give 0, raised to 1, which leaves the run unsmoothed.
    const int steps =
        points.size() < 2 ? 1 : std::clamp(smoothBudget / static_cast<int>(points.size()), 1, 8);
    std::vector<QPointF> run;
    // An empty run adds nothing, and a run of one or two points passes through monotoneCurve
    // unchanged.
    const auto flush = [&] {
        if (smooth) {
            const std::vector<QPointF> curve = monotoneCurve(run, steps);
            line.insert(line.end(), curve.begin(), curve.end());
        } else {
            line.insert(line.end(), run.begin(), run.end());
        }
        run.clear();
    };
    for (const PlotPoint& point : points) {
        const double x = static_cast<double>(point.x);
        if (std::isfinite(point.y)) {
            run.emplace_back(x, point.y);
            continue;
        }
        // A non-finite value closes the current run. Only the first of several non-finite values
        // in a row adds a gap point, at its own x, and a series that opens with one starts with a
        // gap.
        flush();
        if (line.empty() || !std::isnan(line.back().y())) {
            line.emplace_back(x, std::numeric_limits<double>::quiet_NaN());
        }
    }
    // Emits the run that is still open after the last point.
    flush();
    return line;
}

std::optional<ValueRange> finiteRange(const std::vector<PlotPoint>& points) {
    std::optional<ValueRange> range;
    for (const PlotPoint& point : points) {
        if (!std::isfinite(point.y)) {
            continue;
        }
        // The first finite value sets both bounds; with no finite value the result stays empty.
        if (!range) {
            range = ValueRange{point.y, point.y};
        } else {
            range->lower = std::min(range->lower, point.y);
            range->upper = std::max(range->upper, point.y);
        }
    }
    return range;
}

}  // namespace delver::ui
