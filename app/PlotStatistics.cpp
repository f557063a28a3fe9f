// Statistics of a plot window and the test for lines whose value ranges differ widely.
#include "app/PlotStatistics.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace delver {
namespace {

constexpr int maxDecimals = 4;
constexpr double tolerance = 1e-6;

bool isWhole(double scaled) {
    double rounded = std::round(scaled);  // halves away from zero
    double difference = std::fabs(scaled - rounded);
    double magnitude = std::fabs(scaled);
    return magnitude >= 1.0 ? difference < magnitude * tolerance : difference < tolerance;
}

struct Extremes {
    double min;
    double max;
};

// Running comparisons from the first value: a NaN first value stays.
Extremes extremesOf(std::span<const PlotPoint> points) {
    Extremes extremes{points.front().y, points.front().y};
    for (const PlotPoint& point : points.subspan(1)) {
        if (point.y < extremes.min) {
            extremes.min = point.y;
        }
        if (point.y > extremes.max) {
            extremes.max = point.y;
        }
    }
    return extremes;
}

}  // namespace

int plotDecimals(std::span<const double> values) {
    static constexpr std::array<double, maxDecimals> powers{1.0, 10.0, 100.0, 1000.0};
    int decimals = 0;
    for (double value : values) {
        // Decimals never go down, so each value only has to be tried from the current count.
        while (decimals < maxDecimals && !isWhole(value * powers[decimals])) {
            ++decimals;
        }
        if (decimals == maxDecimals) {
            break;
        }
    }
    return decimals;
}

std::optional<PlotStatistics> makePlotStatistics(std::span<const PlotPoint> points) {
    if (points.empty()) {
        return std::nullopt;
    }
    Extremes extremes = extremesOf(points);
    std::vector<double> values;
    values.reserve(points.size());
    double sum = 0.0;
    for (const PlotPoint& point : points) {
        values.push_back(point.y);
        sum += point.y;
    }
    return PlotStatistics{extremes.min, extremes.max, sum / static_cast<double>(points.size()),
                          plotDecimals(values)};
}

bool plotRangesDiffer(const std::vector<PlotSeries>& visibleSeries) {
    std::vector<double> extents;
    for (const PlotSeries& series : visibleSeries) {
        if (series.points.empty()) {
            continue;
        }
        Extremes extremes = extremesOf(series.points);
        double extent = std::max(extremes.max - extremes.min,
                                 std::max(std::fabs(extremes.min), std::fabs(extremes.max)));
        if (extent > 0.0) {  // also leaves out NaN
            extents.push_back(extent);
        }
    }
    if (extents.size() < 2) {
        return false;
    }
    auto [smallest, largest] = std::minmax_element(extents.begin(), extents.end());
    return *largest / *smallest >= 20.0;
}

}  // namespace delver
