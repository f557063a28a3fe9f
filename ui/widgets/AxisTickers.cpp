// The chart axes' marks shared by the plotter and the trend view: value marks in the plotter's
// value texts, as many as fit, and marks at whole sample or record numbers.
#include "ui/widgets/AxisTickers.h"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>

#include "ui/widgets/AxisSteps.h"
#include "ui/widgets/PlotTexts.h"

namespace delver::ui {

ValueAxisTicker::ValueAxisTicker(std::function<int()> axisLength, TextStyle labelStyle)
    : axisLength_(std::move(axisLength)), labelStyle_(labelStyle) {}

QString ValueAxisTicker::getTickLabel(double tick, const QLocale&, QChar, int) {
    // A mark that lands a rounding error off zero reads as 0.
    return formatPlotValue(std::fabs(tick) < 1e-12 * std::max(1.0, step_) ? 0.0 : tick);
}

double ValueAxisTicker::getTickStep(const QCPRange& range) {
    const int labelHeight = QFontMetrics(textFont(labelStyle_)).height();
    step_ = stepForLabels(range.lower, range.upper, QCPAxisTicker::getTickStep(range),
                          axisLength_(), labelHeight, tickCount());
    return step_;
}

QString WholeNumberTicker::getTickLabel(double tick, const QLocale&, QChar, int) {
    return QString::number(std::llround(tick));
}

double WholeNumberTicker::getTickStep(const QCPRange& range) {
    return wholeStep(QCPAxisTicker::getTickStep(range));
}

}  // namespace delver::ui
