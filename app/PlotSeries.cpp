// Raw texts of the plot layouts.
#include "app/PlotSeries.h"

namespace delver {

// The shared case returns after the switch, so a value outside the three enumerators also gives
// "shared".
std::string_view rawText(PlotLayout layout) {
    switch (layout) {
        case PlotLayout::stacked:
            return "stacked";
        case PlotLayout::cards:
            return "cards";
        case PlotLayout::shared:
            break;
    }
    return "shared";
}

std::optional<PlotLayout> plotLayoutFromRawText(std::string_view text) {
    // Linear search over allPlotLayouts: each layout's rawText maps back to that layout.
    for (PlotLayout layout : allPlotLayouts) {
        if (rawText(layout) == text) {
            return layout;
        }
    }
    return std::nullopt;
}

}  // namespace delver
