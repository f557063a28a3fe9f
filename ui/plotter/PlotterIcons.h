// The plotter's own drawings (pause, trash, chevrons, enlarge, flat lines) as tinted SVG icons.
#pragma once

#include <QColor>
#include <QIcon>
#include <optional>

namespace delver::ui {

enum class PlotterIcon { pause, trash, chevronLeft, chevronRight, enlarge, flatLines };

// Drawn in one colour: the tint, or else the palette's button text at each paint.
QIcon plotterIcon(PlotterIcon name, std::optional<QColor> tint = std::nullopt);

}  // namespace delver::ui
