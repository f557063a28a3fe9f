// The number texts of the plotter: measured values and averages.
#pragma once

#include <QLocale>
#include <QString>

namespace delver::ui {

// A measured value: whole values below 1e15 in magnitude as plain ASCII digits (no grouping, no
// locale, -0 as 0); anything else as a plain decimal of at most 6 significant digits with the
// locale's decimal separator and minus sign, never an exponent or a grouping separator. NaN and
// the infinities have texts of their own.
QString formatPlotValue(double value, const QLocale& locale = QLocale());

// An average with min(decimals + 1, 4) fraction digits (trailing zeros kept) in the locale,
// without grouping. `decimals` is the statistics' 0 to 4; values outside are clamped.
QString formatStatistic(double value, int decimals, const QLocale& locale = QLocale());

}  // namespace delver::ui
