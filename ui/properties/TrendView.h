// The trend tab of the property pane: a step chart, the records table and the read controls.
#pragma once

#include <QLocale>
#include <QPointF>
#include <QString>
#include <QWidget>
#include <vector>

#include "app/ModelTypes.h"
#include "ui/widgets/InPlaceRows.h"

class QCPCurve;
class QCustomPlot;
class QFrame;
class QProgressBar;
class QTableView;

namespace delver {
class DelverModel;
}

namespace delver::ui {

class ElidedLabel;
class PaneHint;
class TableFitter;
class ThemedButton;
class ThemedPickerBox;

// The records of the model's trend, the last first: time and value ("value  status" when status
// flags are set), monospaced; orange for records with status flags or without a number.
// Rows are brought up to date in place. Main thread only; the model outlives it.
class TrendRecordsModel : public InPlaceRows<TrendPoint, std::int64_t> {
    Q_OBJECT

  public:
    enum Column { timeColumn, valueColumn, columnCount_ };

    explicit TrendRecordsModel(DelverModel& model, QObject* parent = nullptr);

    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    static QString valueText(const TrendPoint& point);
    static bool flagged(const TrendPoint& point) { return !point.status.empty() || !point.number; }

  private:
    void follow();

    DelverModel& model_;
};

// The chart's points: x the record's time in seconds since the epoch when every numeric
// record has a date, else the record's index; y its number. Records without a number are left
// out.
struct TrendChartPoints {
    bool overTime = false;
    std::vector<QPointF> points;
};
TrendChartPoints trendChartPoints(const std::vector<TrendPoint>& trend);

// The step line through `points` in their order: each value held level until the next point's x,
// then a vertical step to that point's value (2n - 1 points for n). Points whose time steps
// backwards stay where they are in the order; nothing is sorted.
std::vector<QPointF> trendStepLine(const std::vector<QPointF>& points);

// The chart's ranges: the points' extremes with room on every side, so the first, the last and
// the extreme steps lie inside the frame rather than half on it. A single value or a single
// moment gets a unit of room (a minute over time).
struct TrendChartRanges {
    double xLower = 0;
    double xUpper = 1;
    double yLower = 0;
    double yUpper = 1;
};
TrendChartRanges trendChartRanges(const TrendChartPoints& chart);

// The time axis' label format in `locale`: the short time when the points span less than a day
// (with seconds under ten minutes), else the short date over the short time.
QString trendTimeFormat(double spanSeconds, const QLocale& locale);

// From top to bottom: the step chart (only with two numeric records or more) and a divider; the
// records table (fitted to its width, with the "no records" hint while it is empty and no read
// runs); a divider; the bar with the count or the read's progress, the limit picker (bound to
// trendLimit), Read again (running and no read under way) and CSV… (records to save). It keeps
// no state of its own. Main thread only; the model outlives it.
class TrendView : public QWidget {
    Q_OBJECT

  public:
    explicit TrendView(DelverModel& model, QWidget* parent = nullptr);

    bool chartShown() const;
    const TrendChartPoints& chartPoints() const { return chart_; }
    QCustomPlot& plot() const { return *plot_; }
    // The chart's step line, in the records' order.
    QCPCurve& line() const { return *line_; }
    QTableView& table() const { return *table_; }
    TrendRecordsModel& records() const { return *records_; }
    PaneHint& hint() const { return *hint_; }
    QString statusText() const;
    QProgressBar& spinner() const { return *spinner_; }
    ThemedPickerBox& limitPicker() const { return *picker_; }
    ThemedButton& readAgainButton() const { return *readAgain_; }
    ThemedButton& csvButton() const { return *csv_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void follow();
    void followChart();
    void followLimit();
    void applyChartColours();
    void fitChart();

    DelverModel& model_;
    TrendChartPoints chart_;
    QWidget* chartBox_ = nullptr;
    QCustomPlot* plot_ = nullptr;
    QCPCurve* line_ = nullptr;
    QFrame* chartDivider_ = nullptr;
    QFrame* controlsDivider_ = nullptr;
    QWidget* controls_ = nullptr;
    TrendRecordsModel* records_ = nullptr;
    QTableView* table_ = nullptr;
    TableFitter* fitter_ = nullptr;
    PaneHint* hint_ = nullptr;
    QProgressBar* spinner_ = nullptr;
    ElidedLabel* status_ = nullptr;
    ThemedPickerBox* picker_ = nullptr;
    ThemedButton* readAgain_ = nullptr;
    ThemedButton* csv_ = nullptr;
};

}  // namespace delver::ui
