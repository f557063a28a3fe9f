// The twelve line colours of the plotter and the rule that gives each series its colour.
#include "ui/plotter/PlotPalette.h"

namespace delver::ui {

const std::array<QColor, 12>& plotPalette() {
    // The common desktop system colours of these names.
    static const std::array<QColor, 12> palette{
        QColor(0, 122, 255),  QColor(255, 149, 0),  QColor(52, 199, 89), QColor(255, 59, 48),
        QColor(175, 82, 222), QColor(48, 176, 199), QColor(255, 45, 85), QColor(255, 204, 0),
        QColor(162, 132, 94), QColor(88, 86, 214),  QColor(0, 199, 190), QColor(50, 173, 230),
    };
    return palette;
}

QColor seriesColor(std::int64_t colorIndex) {
    const auto size = static_cast<std::int64_t>(plotPalette().size());
    std::int64_t slot = colorIndex % size;
    if (slot < 0) {
        slot += size;
    }
    return plotPalette()[static_cast<std::size_t>(slot)];
}

}  // namespace delver::ui
