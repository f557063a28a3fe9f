// The twelve line colours of the plotter and the rule that gives each series its colour.
#pragma once

#include <QColor>
#include <array>
#include <cstdint>

namespace delver::ui {

// Blue, orange, green, red, purple, teal, pink, yellow, brown, indigo, mint, cyan.
const std::array<QColor, 12>& plotPalette();

// The colour of the series with this colour index: the palette entry at the index modulo 12
// (a negative index counts as its magnitude, so a corrupt index still gets a colour).
QColor seriesColor(std::int64_t colorIndex);

}  // namespace delver::ui
