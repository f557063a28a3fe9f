// One plotter chart: the lines of some series over the store's x domain, with the plotter's axis
// rules (x labels optional, y marks on the trailing side with the plotter's value texts).
#include "ui/plotter/PlotChart.h"

#include <qcustomplot.h>
#include <QEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "ui/plotter/PlotPalette.h"
#include "ui/plotter/SeriesLines.h"
#include "ui/widgets/AxisTickers.h"
#include "ui/widgets/DenseLine.h"
#include "ui/widgets/TextStyles.h"

namespace delver::ui {

namespace {

// A series line; a dense one (segments of a pixel or two) is drawn on screen as hairlines
// (DenseLine.h), which costs a fraction of stroking it.
class SeriesGraph : public QCPGraph {
  public:
    using QCPGraph::QCPGraph;
    void setDense(bool dense) { dense_ = dense; }

  protected:
    void drawLinePlot(QCPPainter* painter, const QVector<QPointF>& lines) const override {
        if (!dense_ || !drawsDenseLineAsHairlines(*painter)) {
            QCPGraph::drawLinePlot(painter, lines);
            return;
        }
        applyDefaultAntialiasingHint(painter);
        drawDenseLine(*painter, lines);
    }

  private:
    bool dense_ = false;
};

// The width of the y value labels' column, and the gap before it.
constexpr int valueColumn = 52 + 6;

// The fewest pixels between the highest or lowest value and the plot area's edge.
constexpr double headroom = 8.0;

// More points than this make a dense line.
constexpr std::size_t denseLine = 250;

}  // namespace

PlotChart::PlotChart(int yMarks, bool xLabels, QWidget* parent)
    : QWidget(parent), plot_(new QCustomPlot(this)), xLabels_(xLabels) {
    setObjectName("plotChart");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(plot_);
    plot_->setObjectName("chart");
    plot_->setNoAntialiasingOnDrag(true);
    // A line per segment instead of one stroked polyline per run between gaps: the raster
    // engine fills the outline of a long, self-crossing polyline many times slower. A NaN or
    // infinite value still breaks the line. (Dense lines take their own way, SeriesGraph.)
    plot_->setPlottingHints(QCP::phCacheLabels | QCP::phFastPolylines);
    plot_->legend->setVisible(false);
    // The values stand on the trailing side.
    plot_->yAxis->setVisible(false);
    plot_->yAxis2->setVisible(true);
    // The axis' length from the last layout: the plot's height less the margins it left.
    auto ticker = QSharedPointer<ValueAxisTicker>::create(
        [plot = plot_] {
            const QCPAxisRect* area = plot->axisRect();
            const QMargins margins = area->margins();
            return area->outerRect().height() - margins.top() - margins.bottom();
        },
        TextStyle::caption);
    ticker->setTickCount(yMarks);
    plot_->yAxis2->setTicker(ticker);
    plot_->xAxis->setTicker(QSharedPointer<WholeNumberTicker>::create());
    plot_->yAxis2->setSubTicks(false);
    plot_->xAxis->setSubTicks(false);
    plot_->yAxis2->grid()->setVisible(true);
    plot_->xAxis->grid()->setVisible(true);
    plot_->yAxis->grid()->setVisible(false);
    const QFont labels = textFont(TextStyle::caption);
    plot_->xAxis->setTickLabelFont(labels);
    plot_->yAxis2->setTickLabelFont(labels);
    // Numbers of y marks a fixed width, so rows line up.
    plot_->yAxis2->setPadding(4);
    // The value labels stand in a fixed column on the trailing side (52 wide, left-aligned by
    // the axis), so charts stacked one above the other keep their plot areas in line.
    plot_->axisRect()->setAutoMargins(QCP::msLeft | QCP::msTop | QCP::msBottom);
    plot_->axisRect()->setMargins(QMargins(0, 0, valueColumn, 0));
    setXLabels(xLabels);
    applyColours();
}

void PlotChart::setXLabels(bool shown) {
    xLabels_ = shown;
    plot_->xAxis->setTickLabels(shown);
}

void PlotChart::setTrailingRoom(int width) {
    if (trailingRoom_ == width) {
        return;
    }
    trailingRoom_ = width;
    plot_->axisRect()->setMargins(QMargins(0, 0, valueColumn + width, 0));
    plot_->replot(QCustomPlot::rpQueuedReplot);
}

void PlotChart::show(const std::vector<PlotSeries>& series,
                     std::pair<std::int64_t, std::int64_t> xDomain, bool smooth) {
    while (plot_->graphCount() > static_cast<int>(series.size())) {
        plot_->removeGraph(plot_->graphCount() - 1);
    }
    while (plot_->graphCount() < static_cast<int>(series.size())) {
        // The plot takes the new graph as its own.
        new SeriesGraph(plot_->xAxis, plot_->yAxis2);
    }
    std::optional<ValueRange> range;
    for (std::size_t i = 0; i < series.size(); ++i) {
        auto* graph = static_cast<SeriesGraph*>(plot_->graph(static_cast<int>(i)));
        const PlotSeries& one = series[i];
        // Round ends and joins; on a dense line (segments of a few pixels) bevelled ones, which
        // look the same at this width and draw several times faster.
        const bool dense = one.points.size() > denseLine;
        graph->setDense(dense);
        QPen pen(seriesColor(one.colorIndex), 1.5, Qt::SolidLine,
                 dense ? Qt::FlatCap : Qt::RoundCap, dense ? Qt::BevelJoin : Qt::RoundJoin);
        pen.setMiterLimit(10);
        graph->setPen(pen);
        graph->setName(QString::fromStdString(one.name));
        const std::vector<QPointF> line = seriesPolyline(one.points, smooth);
        QVector<QCPGraphData> samples;
        samples.reserve(static_cast<qsizetype>(line.size()));
        for (const QPointF& point : line) {
            samples.append(QCPGraphData(point.x(), point.y()));
        }
        graph->data()->set(samples, true);
        if (const auto own = finiteRange(one.points)) {
            if (!range) {
                range = own;
            } else {
                range->lower = std::min(range->lower, own->lower);
                range->upper = std::max(range->upper, own->upper);
            }
        }
    }
    plot_->xAxis->setRange(static_cast<double>(xDomain.first), static_cast<double>(xDomain.second));
    values_.reset();
    if (range) {
        values_.emplace(range->lower, range->upper);
    }
    applyYRange();
    // A hidden chart (a card not enlarged, a page not shown) draws when it is shown.
    if (isVisible()) {
        plot_->replot(QCustomPlot::rpQueuedReplot);
    } else {
        stale_ = true;
    }
}

void PlotChart::applyYRange() {
    if (!values_) {
        plot_->yAxis2->setRange(0.0, 1.0);
        return;
    }
    const auto [lower, upper] = *values_;
    const double span = upper - lower;
    if (!(span > 0) || !std::isfinite(span)) {
        // A flat line sits in the middle.
        const double padding = std::max(1.0, std::fabs(upper) * 0.05);
        plot_->yAxis2->setRange(lower - padding, upper + padding);
        return;
    }
    // A little room above and below: a twentieth of the span, and never less than a few pixels,
    // so a line along the top or the bottom of the range stays off the frame's edge. The margins
    // are those of the last layout (they hold the x labels and do not change with the size).
    const QMargins margins = plot_->axisRect()->margins();
    const double height = plot_->height() - margins.top() - margins.bottom();
    double share = 0.05;
    if (height > 4 * headroom) {
        share = std::max(share, headroom / (height - 2 * headroom));
    }
    plot_->yAxis2->setRange(lower - span * share, upper + span * share);
}

void PlotChart::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    applyYRange();
    if (isVisible()) {
        plot_->replot(QCustomPlot::rpQueuedReplot);
    } else {
        stale_ = true;
    }
}

void PlotChart::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (stale_) {
        stale_ = false;
        plot_->replot(QCustomPlot::rpQueuedReplot);
    }
}

void PlotChart::replotNow() {
    // The chart's picture now; the screen takes it with the next paint (a grab or render paints
    // at once), so a redraw is never painted twice.
    plot_->replot(QCustomPlot::rpRefreshHint);
}

std::pair<double, double> PlotChart::yRange() const {
    return {plot_->yAxis2->range().lower, plot_->yAxis2->range().upper};
}

int PlotChart::lineCount() const {
    return plot_->graphCount();
}

void PlotChart::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        applyColours();
        plot_->replot(QCustomPlot::rpQueuedReplot);
    }
}

void PlotChart::applyColours() {
    const QPalette palette = this->palette();
    // The chart's buffer has no alpha on every platform, so it is painted in the window colour.
    plot_->setBackground(palette.color(QPalette::Window));
    QColor text = palette.color(QPalette::WindowText);
    QColor grid = text;
    grid.setAlphaF(0.12f);
    QColor tickText = text;
    tickText.setAlphaF(0.6f);
    for (QCPAxis* axis : {plot_->xAxis, plot_->yAxis2}) {
        axis->setBasePen(Qt::NoPen);
        axis->setTickPen(Qt::NoPen);
        axis->setSubTickPen(Qt::NoPen);
        axis->setTickLabelColor(tickText);
        axis->grid()->setPen(QPen(grid, 1, Qt::SolidLine));
        axis->grid()->setZeroLinePen(Qt::NoPen);
    }
}

}  // namespace delver::ui
