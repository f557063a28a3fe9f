// The window's colours: the fixed teal, its foreground variant for light and dark palettes, and
// the standard signal colours.
#pragma once

#include <QColor>
#include <QPalette>

namespace delver::ui::Theme {

// The teal of the header bar and every tinted fill; the same in light and dark palettes.
QColor theme();
// The teal for text and symbols: (76, 198, 201) on a dark palette, else (0, 129, 132).
QColor themeForeground(const QPalette& palette);
// `colour` at this opacity (0 to 1).
QColor withOpacity(QColor colour, double opacity);

// A palette is dark when its window colour is dark (lightness below the middle).
bool isDark(const QPalette& palette);

// Signal colours; Linux has no system palette for them, so these are fixed light and dark pairs.
QColor red(const QPalette& palette);
QColor orange(const QPalette& palette);
QColor green(const QPalette& palette);
QColor grey(const QPalette& palette);
QColor yellow(const QPalette& palette);

// The palette's text colour dimmed like a secondary label.
QColor secondaryText(const QPalette& palette);

// A dark palette for the header bar, whose texts and controls draw light on the teal.
QPalette headerPalette(const QPalette& base);

}  // namespace delver::ui::Theme
