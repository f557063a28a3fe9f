// Fits a table's columns to its visible width, in proportion to remembered base widths.
#pragma once

#include <QObject>
#include <QPointer>
#include <optional>
#include <vector>

class QTableView;

namespace delver::ui {

// One visible column as the fitting sees it; widths in pixels.
struct FitColumn {
    double current = 0;  // the width it has now
    double base = 0;     // the width it should have relative to the others
    double minimum = 0;
    double maximum = 1e9;
};

// The pure fitting: spreads `available` over the columns in proportion to their base widths,
// within each column's limits. Columns that hit a limit are fixed and the rest share what is
// left, for at most one pass per column. Nothing (no change wanted) when there is no column,
// when `available` is not above 0, or when the current widths already sum to within 1 of it.
// When the limits cannot all be met the columns stop short of, or overflow, the width.
std::optional<std::vector<double>> fitColumnWidths(const std::vector<FitColumn>& columns,
                                                   double available);

// Whole-pixel widths of `widths` that keep their running sums, so the total stays what the
// fitting gave and a width that is already whole stays as it is.
std::vector<int> wholeWidths(const std::vector<double>& widths);

// The width limits of one column of a fitted table.
struct ColumnLimits {
    int minimum = 0;
    int ideal = 0;
    int maximum = 0;  // 0: no maximum
};

// The glue between the pure fitting and a QTableView: the columns start at their ideal widths,
// which are the first base widths; whenever the viewport's width changes the visible columns
// are fitted to it (no horizontal scroll bar, no stretch or resize-to-contents modes). A column
// the user drags records every column's width at that moment as the new base widths; the
// fitter's own resizes never do. A column with no limits given keeps a minimum of 20 pixels.
// Main thread only. The fitter is a child of the table and lives as long as it.
class TableFitter : public QObject {
    Q_OBJECT

  public:
    TableFitter(QTableView& table, std::vector<ColumnLimits> limits);

    // Fits after the current event, once however often it is asked (for changes of the
    // columns, which no resize reports).
    void scheduleFit();
    // Fits now.
    void fit();
    // The base widths by logical column (tests and the trend view's column changes).
    const std::vector<double>& baseWidths() const { return baseWidths_; }
    void recordBaseWidths();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void sectionResized(int logicalIndex, int oldSize, int newSize);
    void columnsChanged(int oldCount, int newCount);
    ColumnLimits limitsOf(int column) const;

    // The table and its viewport as plain objects: events reach the filter while the table is
    // being destroyed, when it may no longer be treated as a table.
    QObject* tableObject_ = nullptr;
    QObject* viewportObject_ = nullptr;
    QPointer<QObject> tableAlive_;
    QTableView* table_ = nullptr;
    std::vector<ColumnLimits> limits_;
    std::vector<double> baseWidths_;
    bool fitting_ = false;
    bool fitQueued_ = false;
};

}  // namespace delver::ui
