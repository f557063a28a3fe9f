// The trend tab of the property pane: a step chart, the records table and the read controls.
#include "ui/properties/TrendView.h"

#include <qcustomplot.h>

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QProgressBar>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>
#include <cmath>

#include "app/DelverModel.h"
#include "localization/L10nDetail.h"
#include "localization/L10nDevices.h"
#include "localization/L10nObjects.h"
#include "localization/L10nTrend.h"
#include "ui/widgets/AxisTickers.h"
#include "ui/widgets/DenseLine.h"
#include "ui/widgets/Divider.h"
#include "ui/widgets/ElidedLabel.h"
#include "ui/widgets/Icons.h"
#include "ui/widgets/PaneHint.h"
#include "ui/widgets/PaneTable.h"
#include "ui/widgets/QtText.h"
#include "ui/widgets/TableFitter.h"
#include "ui/widgets/TextStyles.h"
#include "ui/widgets/Theme.h"
#include "ui/widgets/ThemedButton.h"
#include "ui/widgets/ThemedPickerBox.h"

namespace delver::ui {

namespace {

constexpr int chartHeight = 170;
// The least height at which the chart still shows its axes and a few labels.
constexpr int chartLeast = 64;
constexpr std::int64_t limitChoices[] = {200, 1000, 5000};

}  // namespace

TrendRecordsModel::TrendRecordsModel(DelverModel& model, QObject* parent)
    : InPlaceRows(parent), model_(model) {
    connect(&model_, &DelverModel::trendChanged, this, &TrendRecordsModel::follow);
    follow();
}

void TrendRecordsModel::follow() {
    std::vector<TrendPoint> reversed(model_.trend().rbegin(), model_.trend().rend());
    syncRows(std::move(reversed), [](const TrendPoint& point) { return point.id; });
}

int TrendRecordsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columnCount_;
}

QString TrendRecordsModel::valueText(const TrendPoint& point) {
    return point.status.empty()
               ? shownText(point.text)
               : shownText(point.text) + QStringLiteral("  ") + shownText(point.status);
}

QVariant TrendRecordsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const TrendPoint& point = rows_[static_cast<std::size_t>(index.row())];
    switch (role) {
        case Qt::DisplayRole:
            return index.column() == timeColumn ? qText(point.time) : valueText(point);
        case Qt::FontRole:
            return textFont(TextStyle::body, true);
        case Qt::ForegroundRole:
            if (index.column() == valueColumn && flagged(point)) {
                return Theme::orange(QGuiApplication::palette());
            }
            return {};
        default:
            return {};
    }
}

QVariant TrendRecordsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    return section == timeColumn ? qText(L10n::Detail::timeColumn())
                                 : qText(L10n::Objects::valueColumn());
}

TrendChartPoints trendChartPoints(const std::vector<TrendPoint>& trend) {
    TrendChartPoints chart;
    chart.overTime = true;
    for (const TrendPoint& point : trend) {
        if (point.number && !point.date) {
            chart.overTime = false;
        }
    }
    for (const TrendPoint& point : trend) {
        if (!point.number) {
            continue;
        }
        double x = static_cast<double>(point.id);
        if (chart.overTime) {
            x = static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        point.date->time_since_epoch())
                                        .count()) /
                1000.0;
        }
        chart.points.emplace_back(x, *point.number);
    }
    return chart;
}

std::vector<QPointF> trendStepLine(const std::vector<QPointF>& points) {
    std::vector<QPointF> line;
    line.reserve(points.size() * 2);
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i > 0) {
            line.emplace_back(points[i].x(), points[i - 1].y());
        }
        line.push_back(points[i]);
    }
    return line;
}

TrendChartRanges trendChartRanges(const TrendChartPoints& chart) {
    TrendChartRanges ranges;
    if (chart.points.empty()) {
        return ranges;
    }
    const auto [left, right] =
        std::minmax_element(chart.points.begin(), chart.points.end(),
                            [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
    const auto [low, high] =
        std::minmax_element(chart.points.begin(), chart.points.end(),
                            [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); });
    // A fiftieth of the time or index span to each side, a tenth of the value span above and
    // below: a step on the frame would be drawn half outside it.
    const double xSpan = right->x() - left->x();
    const double xRoom = xSpan > 0 ? xSpan / 50 : (chart.overTime ? 60.0 : 1.0);
    const double ySpan = high->y() - low->y();
    const double yRoom =
        ySpan > 0 && std::isfinite(ySpan) ? ySpan / 10 : std::max(1.0, std::fabs(high->y()) / 20);
    ranges.xLower = left->x() - xRoom;
    ranges.xUpper = right->x() + xRoom;
    ranges.yLower = low->y() - yRoom;
    ranges.yUpper = high->y() + yRoom;
    return ranges;
}

QString trendTimeFormat(double spanSeconds, const QLocale& locale) {
    QString time = locale.timeFormat(QLocale::ShortFormat);
    if (spanSeconds < 10 * 60 && !time.contains(QStringLiteral("ss"))) {
        time.replace(QStringLiteral("mm"), QStringLiteral("mm:ss"));
    }
    if (spanSeconds < 24 * 60 * 60) {
        return time;
    }
    return locale.dateFormat(QLocale::ShortFormat) + QStringLiteral("\n") + time;
}

namespace {

// The step line. A long one (segments of a pixel or two) is drawn on screen as a hairline pair
// (DenseLine.h): stroking the 9,999 steps of a full read took longer than all else the tab does.
class StepCurve : public QCPCurve {
  public:
    using QCPCurve::QCPCurve;

  protected:
    void drawCurveLine(QCPPainter* painter, const QVector<QPointF>& lines) const override {
        if (lines.size() <= denseSteps || !drawsDenseLineAsHairlines(*painter)) {
            QCPCurve::drawCurveLine(painter, lines);
            return;
        }
        applyDefaultAntialiasingHint(painter);
        drawDenseLine(*painter, lines);
    }

  private:
    // More points than this make a dense line.
    static constexpr qsizetype denseSteps = 500;
};

}  // namespace

TrendView::TrendView(DelverModel& model, QWidget* parent) : QWidget(parent), model_(model) {
    setObjectName("trendView");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    chartBox_ = new QWidget(this);
    auto* chartLayout = new QVBoxLayout(chartBox_);
    chartLayout->setContentsMargins(10, 8, 10, 8);
    plot_ = new QCustomPlot(chartBox_);
    plot_->setObjectName("trendChart");
    plot_->setFixedHeight(chartHeight);
    plot_->setInteractions({});
    plot_->legend->setVisible(false);
    // A curve keeps its points in the order given: records whose time steps backwards are
    // drawn where they stand in the log, not sorted by time.
    line_ = new StepCurve(plot_->xAxis, plot_->yAxis);
    line_->setLineStyle(QCPCurve::lsLine);
    line_->setScatterStyle(QCPScatterStyle::ssNone);
    // No more marks than labels fit one above the other: a chart in a short pane gets two.
    plot_->yAxis->setTicker(QSharedPointer<ValueAxisTicker>::create(
        [plot = plot_] {
            // The marks are chosen before the plot lays out its axis rect anew: its height is the
            // one of the last picture. The plot's own height, already the new one, less the axis
            // margins (which follow the labels, not the height) is the axis this picture gets.
            const QMargins margins = plot->axisRect()->margins();
            return plot->viewport().height() - margins.top() - margins.bottom();
        },
        TextStyle::caption2));
    for (QCPAxis* axis : {plot_->xAxis, plot_->yAxis}) {
        axis->setSubTicks(false);
        axis->setTickLabelFont(textFont(TextStyle::caption2));
    }
    applyChartColours();
    chartLayout->addWidget(plot_);
    column->addWidget(chartBox_);
    chartDivider_ = divider(this);
    column->addWidget(chartDivider_);

    records_ = new TrendRecordsModel(model_, this);
    table_ = new PaneTableView(this);
    table_->setObjectName("trendTable");
    table_->setModel(records_);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    setPaneTableLook(*table_);
    // Tab goes on to the controls below; the arrow keys move between the records. Stepping
    // through the cells with Tab would keep the keyboard in the table for good.
    table_->setTabKeyNavigation(false);
    table_->setContextMenuPolicy(Qt::NoContextMenu);
    fitter_ = new TableFitter(*table_, {{168, 176, 220}, {70, 110, 500}});
    column->addWidget(table_, 1);
    hint_ = new PaneHint(IconName::chart, qText(L10n::Trend::noRecords()), table_->viewport());
    hint_->setObjectName("trendHint");
    hint_->keepCentred();

    controlsDivider_ = divider(this);
    column->addWidget(controlsDivider_);
    auto* bar = new QWidget(this);
    bar->setObjectName("trendControls");
    controls_ = bar;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(10, 10, 10, 10);
    row->setSpacing(6);
    spinner_ = new QProgressBar(bar);
    spinner_->setObjectName("trendSpinner");
    spinner_->setRange(0, 0);
    spinner_->setTextVisible(false);
    spinner_->setFixedWidth(40);
    row->addWidget(spinner_);
    // The count gives way with an ellipsis before the picker or the buttons are cut: a narrow
    // pane in a language with long words has no room for both.
    status_ = new ElidedLabel(Qt::ElideRight, bar);
    status_->setObjectName("trendStatus");
    status_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    followSecondaryText(*status_);
    row->addWidget(status_);
    row->addStretch(1);
    row->addSpacing(4);
    picker_ = new ThemedPickerBox(bar);
    picker_->setObjectName("trendLimitPicker");
    picker_->setAccessibleName(qText(L10n::Trend::limitHelp()));
    picker_->setToolTip(plainTooltip(L10n::Trend::limitHelp()));
    for (const std::int64_t limit : limitChoices) {
        picker_->addItem(qText(L10n::Trend::last(limit)), QVariant::fromValue<qint64>(limit));
    }
    connect(picker_, &QComboBox::activated, this,
            [this](int index) { model_.setTrendLimit(picker_->itemData(index).toLongLong()); });
    row->addWidget(picker_);
    readAgain_ = new ThemedButton(bar);
    readAgain_->setObjectName("trendReadAgain");
    readAgain_->setIcon(icon(IconName::refresh));
    readAgain_->setToolTip(plainTooltip(L10n::Devices::readAgainButton()));
    readAgain_->setAccessibleName(qText(L10n::Devices::readAgainButton()));
    connect(readAgain_, &QToolButton::clicked, this, [this] { model_.loadTrend(); });
    row->addWidget(readAgain_);
    csv_ = new ThemedButton(bar);
    csv_->setObjectName("trendCsv");
    csv_->setText(qText(L10n::Trend::csvButton()));
    csv_->setToolTip(plainTooltip(L10n::Trend::csvHelp()));
    connect(csv_, &QToolButton::clicked, this, [this] { model_.exportTrendCSV(); });
    row->addWidget(csv_);
    column->addWidget(bar);

    connect(&model_, &DelverModel::trendChanged, this, &TrendView::follow);
    connect(&model_, &DelverModel::trendProgressChanged, this, &TrendView::follow);
    connect(&model_, &DelverModel::stateChanged, this, &TrendView::follow);
    connect(&model_, &DelverModel::trendLimitChanged, this, &TrendView::followLimit);
    followLimit();
    follow();
}

bool TrendView::chartShown() const {
    return !chartBox_->isHidden();
}

QString TrendView::statusText() const {
    return status_->text();
}

void TrendView::follow() {
    const auto& trend = model_.trend();
    const auto& progress = model_.trendProgress();
    spinner_->setVisible(progress.has_value());
    const QString status =
        progress ? qText(*progress)
                 : qText(L10n::Trend::recordCount(static_cast<std::int64_t>(trend.size())));
    if (status_->text() != status) {
        status_->setText(status);
    }
    readAgain_->setEnabled(model_.state() == DelverState::running && !progress);
    csv_->setEnabled(!trend.empty());
    hint_->setVisible(trend.empty() && !progress);
    followChart();
}

void TrendView::followChart() {
    chart_ = trendChartPoints(model_.trend());
    const bool shown = chart_.points.size() >= 2;
    chartBox_->setVisible(shown);
    chartDivider_->setVisible(shown);
    if (!shown) {
        return;
    }
    const std::vector<QPointF> steps = trendStepLine(chart_.points);
    QVector<QCPCurveData> curve;
    curve.reserve(static_cast<qsizetype>(steps.size()));
    for (std::size_t i = 0; i < steps.size(); ++i) {
        curve.append(QCPCurveData(static_cast<double>(i), steps[i].x(), steps[i].y()));
    }
    line_->data()->set(curve, true);
    line_->setPen(QPen(Theme::theme(), 1.5));
    const TrendChartRanges ranges = trendChartRanges(chart_);
    const QLocale locale;
    plot_->setLocale(locale);
    if (chart_.overTime) {
        auto ticker = QSharedPointer<QCPAxisTickerDateTime>::create();
        ticker->setTickCount(3);
        ticker->setDateTimeSpec(Qt::LocalTime);
        ticker->setDateTimeFormat(trendTimeFormat(ranges.xUpper - ranges.xLower, locale));
        plot_->xAxis->setTicker(ticker);
    } else {
        plot_->xAxis->setTicker(QSharedPointer<WholeNumberTicker>::create());
    }
    plot_->xAxis->setRange(ranges.xLower, ranges.xUpper);
    plot_->yAxis->setRange(ranges.yLower, ranges.yUpper);
    plot_->replot(QCustomPlot::rpQueuedReplot);
}

void TrendView::applyChartColours() {
    const QPalette palette = this->palette();
    // The chart paints its own background: nothing of an earlier picture or of another page
    // stays under the new one, and a grab shows the labels on the window colour.
    plot_->setBackground(palette.color(QPalette::Window));
    plot_->axisRect()->setBackground(Qt::NoBrush);
    const QColor text = palette.color(QPalette::WindowText);
    QColor grid = text;
    grid.setAlphaF(0.12f);
    for (QCPAxis* axis : {plot_->xAxis, plot_->yAxis}) {
        axis->setTickLabelColor(Theme::secondaryText(palette));
        axis->setBasePen(QPen(Theme::withOpacity(text, 0.3)));
        axis->setTickPen(QPen(Theme::withOpacity(text, 0.3)));
        axis->setSubTickPen(Qt::NoPen);
        axis->grid()->setPen(QPen(grid, 1, Qt::SolidLine));
        axis->grid()->setZeroLinePen(Qt::NoPen);
    }
}

void TrendView::followLimit() {
    const int index = picker_->findData(QVariant::fromValue<qint64>(model_.trendLimit()));
    if (picker_->currentIndex() != index) {
        picker_->setCurrentIndex(index);
    }
}

void TrendView::fitChart() {
    // The chart keeps its height while the controls and the table's heading with one record fit
    // below it; in a shorter pane it gives up height rather than slide under the table.
    const int tableLeast = table_->horizontalHeader()->sizeHint().height() +
                           table_->verticalHeader()->defaultSectionSize();
    table_->setMinimumHeight(tableLeast);
    const QMargins margins = chartBox_->layout()->contentsMargins();
    const int below = margins.top() + margins.bottom() + chartDivider_->sizeHint().height() +
                      tableLeast + controlsDivider_->sizeHint().height() +
                      controls_->sizeHint().height();
    const int fitted = std::clamp(height() - below, chartLeast, chartHeight);
    if (plot_->height() != fitted || plot_->minimumHeight() != fitted) {
        plot_->setFixedHeight(fitted);
    }
}

void TrendView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitChart();
}

void TrendView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        applyChartColours();
        plot_->replot(QCustomPlot::rpQueuedReplot);
    }
}

}  // namespace delver::ui
