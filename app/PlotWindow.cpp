// The sliding window of a plot series: which points it holds, trimming and thinning for drawing.
#include "app/PlotWindow.h"

#include <algorithm>
#include <cmath>

namespace delver {

std::span<const PlotPoint> plotWindow(std::span<const PlotPoint> points, std::int64_t cutoff) {
    auto first =
        std::partition_point(points.begin(), points.end(),
                             [cutoff](const PlotPoint& point) { return point.x <= cutoff; });
    return points.subspan(static_cast<std::size_t>(first - points.begin()));
}

void trimPlotPoints(std::vector<PlotPoint>& points, std::int64_t cutoff) {
    std::size_t kept = plotWindow(points, cutoff).size();
    if (kept == 0) {
        return;
    }
    points.erase(points.begin(), points.end() - static_cast<std::ptrdiff_t>(kept));
}

std::vector<PlotPoint> thinPoints(std::span<const PlotPoint> points, std::size_t limit) {
    const std::size_t count = points.size();
    if (limit < 2 || count <= limit) {
        return {points.begin(), points.end()};
    }
    const auto step = static_cast<std::size_t>(
        std::ceil(static_cast<double>(count) / static_cast<double>(limit)));
    std::vector<PlotPoint> kept;
    kept.reserve(count / step + 2);
    for (std::size_t index = 0; index < count; index += step) {
        kept.push_back(points[index]);
    }
    // By position, not by x: the newest sample is drawn whatever its x.
    if ((count - 1) % step != 0) {
        kept.push_back(points.back());
    }
    return kept;
}

}  // namespace delver
