// The plotter's value types: points, statistics, series and the chart layout.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace delver {

// One sample of a series: x is the sample tick, counted from 1 after each clear.
struct PlotPoint {
    std::int64_t x = 0;
    double y = 0.0;

    friend bool operator==(const PlotPoint&, const PlotPoint&) = default;
};

// Minimum, maximum and mean of the points of a window, and how many decimals (0 to 4) its values
// need. Equal when all four fields are equal (so statistics holding NaN never compare equal).
struct PlotStatistics {
    double min = 0.0;
    double max = 0.0;
    double mean = 0.0;
    int decimals = 0;

    friend bool operator==(const PlotStatistics&, const PlotStatistics&) = default;
};

// One line of the plot, identified by its name (the model's label of the plotted object).
struct PlotSeries {
    std::string name;
    // Fixed at creation; the views draw palette colour colorIndex modulo 12.
    std::int64_t colorIndex = 0;
    std::vector<PlotPoint> points;  // increasing x
    // Over the published window; always absent in the stored series and for an empty window.
    std::optional<PlotStatistics> statistics;

    friend bool operator==(const PlotSeries&, const PlotSeries&) = default;
};

// How the plotter arranges its lines: one shared chart, stacked charts, or cards.
enum class PlotLayout : std::uint8_t { shared, stacked, cards };

inline constexpr std::array<PlotLayout, 3> allPlotLayouts{PlotLayout::shared, PlotLayout::stacked,
                                                          PlotLayout::cards};

// "shared", "stacked" or "cards".
std::string_view rawText(PlotLayout layout);
// Only an exact, case-sensitive match of a raw text gives a layout.
std::optional<PlotLayout> plotLayoutFromRawText(std::string_view text);

}  // namespace delver

template <>
struct std::hash<delver::PlotLayout> {
    std::size_t operator()(delver::PlotLayout layout) const noexcept {
        return std::hash<std::string_view>{}(delver::rawText(layout));
    }
};
