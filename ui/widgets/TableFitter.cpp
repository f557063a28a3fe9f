// Fits a table's columns to its visible width, in proportion to remembered base widths.
#include "ui/widgets/TableFitter.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace delver::ui {

namespace {

// Floor for every column's minimum width and for the header's minimum section size; also the
// minimum for columns past the end of the limits list.
constexpr int fallbackMinimum = 20;

}  // namespace

// Returns nothing when there is nothing to do: no columns, no width, or widths already within a
// pixel of `available`. Free columns are scaled by one common factor, and a column clamped to its
// minimum or maximum becomes fixed while the rest share what remains. Example: bases 100 and 300,
// available 200, minimums 80 and 20. Pass one scales by 0.5, so the first column is clamped to 80
// and fixed and the second gets 150. Pass two scales by (200-80)/150 = 0.8, giving the second
// column 120, for a total of 200.
std::optional<std::vector<double>> fitColumnWidths(const std::vector<FitColumn>& columns,
                                                   double available) {
    const std::size_t n = columns.size();
    if (n == 0 || available <= 0) {
        return std::nullopt;
    }
    double currentSum = 0;
    for (const FitColumn& column : columns) {
        currentSum += column.current;
    }
    // A one-pixel tolerance absorbs the rounding done by wholeWidths, so a fitted table does not
    // refit itself on every resize.
    if (std::abs(currentSum - available) <= 1.0) {
        return std::nullopt;
    }
    std::vector<double> working;
    working.reserve(n);
    for (const FitColumn& column : columns) {
        working.push_back(column.base > 0 ? column.base : column.current);
    }
    std::vector<bool> fixed(n, false);
    for (std::size_t pass = 0; pass < n; ++pass) {
        double freeSum = 0;
        double fixedSum = 0;
        std::size_t freeCount = 0;
        for (std::size_t i = 0; i < n; ++i) {
            if (fixed[i]) {
                fixedSum += working[i];
            } else {
                freeSum += working[i];
                ++freeCount;
            }
        }
        // Stops when the fixed columns already use up the width, or when no free column is left to
        // share it.
        if (freeSum <= 0 || available - fixedSum <= 0 || freeCount == 0) {
            break;
        }
        const double scale = (available - fixedSum) / freeSum;
        bool fixedAny = false;
        for (std::size_t i = 0; i < n; ++i) {
            if (fixed[i]) {
                continue;
            }
            const double proposed = working[i] * scale;
            // The minimum is applied first, so the maximum wins when it is the smaller of the two.
            double width = proposed <= columns[i].minimum ? columns[i].minimum : proposed;
            width = std::min(width, columns[i].maximum);
            working[i] = width;
            // Only a clamped width differs from `proposed`, so the exact comparison marks exactly
            // those columns as fixed.
            if (width != proposed) {
                fixed[i] = true;
                fixedAny = true;
            }
        }
        if (!fixedAny) {
            break;
        }
    }
    return working;
}

// Rounds the running sum rather than each width, so errors do not pile up and the integers add up
// to the rounded total. Example: 33.4, 33.3, 33.3 give sums of 33, 67 and 100, hence widths of 33,
// 34 and 33.
std::vector<int> wholeWidths(const std::vector<double>& widths) {
    std::vector<int> whole;
    whole.reserve(widths.size());
    double runningSum = 0;
    long previous = 0;
    for (double width : widths) {
        runningSum += width;
        const long rounded = std::lround(runningSum);
        whole.push_back(static_cast<int>(rounded - previous));
        previous = rounded;
    }
    return whole;
}

// Ideal widths are applied before the sectionResized connection exists, so they are recorded only
// once, as the starting proportions.
TableFitter::TableFitter(QTableView& table, std::vector<ColumnLimits> limits)
    : QObject(&table),
      tableObject_(&table),
      viewportObject_(table.viewport()),
      tableAlive_(&table),
      table_(&table),
      limits_(std::move(limits)) {
    QHeaderView& header = *table.horizontalHeader();
    header.setStretchLastSection(false);
    header.setSectionResizeMode(QHeaderView::Interactive);
    header.setMinimumSectionSize(fallbackMinimum);
    // With no horizontal scroll bar, the viewport's width is the space the columns must fill.
    table.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (std::size_t column = 0; column < limits_.size(); ++column) {
        if (limits_[column].ideal > 0) {
            header.resizeSection(static_cast<int>(column), limits_[column].ideal);
        }
    }
    recordBaseWidths();
    connect(&header, &QHeaderView::sectionResized, this, &TableFitter::sectionResized);
    connect(&header, &QHeaderView::sectionCountChanged, this, &TableFitter::columnsChanged);
    table.viewport()->installEventFilter(this);
    table.installEventFilter(this);
}

ColumnLimits TableFitter::limitsOf(int column) const {
    if (column >= 0 && static_cast<std::size_t>(column) < limits_.size()) {
        return limits_[static_cast<std::size_t>(column)];
    }
    return ColumnLimits{fallbackMinimum, 0, 0};
}

// Takes the present widths of all shown sections as the proportions that later fits keep.
void TableFitter::recordBaseWidths() {
    if (!tableAlive_) {
        return;
    }
    const QHeaderView& header = *table_->horizontalHeader();
    std::vector<double> widths(static_cast<std::size_t>(header.count()), 0.0);
    for (int column = 0; column < header.count(); ++column) {
        const auto index = static_cast<std::size_t>(column);
        if (!header.isSectionHidden(column)) {
            widths[index] = header.sectionSize(column);
        } else if (index < baseWidths_.size()) {
            // A hidden section reports no width: it keeps the one it had.
            widths[index] = baseWidths_[index];
        } else {
            widths[index] = limitsOf(column).ideal;
        }
    }
    baseWidths_ = std::move(widths);
}

// `fitting_` stops these resizes from being recorded as a user's drag. A shrinking count only
// truncates the base widths.
void TableFitter::columnsChanged(int oldCount, int newCount) {
    if (!tableAlive_) {
        return;
    }
    // Columns that arrive later start at their ideal widths, which become their base widths.
    QHeaderView& header = *table_->horizontalHeader();
    baseWidths_.resize(static_cast<std::size_t>(newCount), 0.0);
    fitting_ = true;
    for (int column = oldCount; column < newCount; ++column) {
        const int ideal = limitsOf(column).ideal;
        if (ideal > 0) {
            header.resizeSection(column, ideal);
        }
        baseWidths_[static_cast<std::size_t>(column)] =
            ideal > 0 ? ideal : header.sectionSize(column);
    }
    fitting_ = false;
    scheduleFit();
}

void TableFitter::sectionResized(int, int, int) {
    // Only a drag in the header makes new proportions; the fitter's own widths never do.
    if (!fitting_) {
        recordBaseWidths();
    }
}

// A viewport resize fits at once, while a show queues the fit for the next turn of the event loop.
bool TableFitter::eventFilter(QObject* watched, QEvent* event) {
    if (watched == viewportObject_ && event->type() == QEvent::Resize) {
        fit();
    } else if (watched == tableObject_ && event->type() == QEvent::Show) {
        scheduleFit();
    }
    return QObject::eventFilter(watched, event);
}

// Merges any number of requests into one queued fit. The timer's context object drops the call if
// the fitter is gone.
void TableFitter::scheduleFit() {
    if (fitQueued_) {
        return;
    }
    fitQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        fitQueued_ = false;
        fit();
    });
}

// Walks the header in visual order, so `visible` maps the fitted widths back to logical columns
// and rounding is spread from left to right.
void TableFitter::fit() {
    if (!tableAlive_) {
        return;
    }
    QHeaderView& header = *table_->horizontalHeader();
    std::vector<int> visible;
    std::vector<FitColumn> columns;
    for (int visual = 0; visual < header.count(); ++visual) {
        const int column = header.logicalIndex(visual);
        if (header.isSectionHidden(column)) {
            continue;
        }
        const ColumnLimits limits = limitsOf(column);
        const auto index = static_cast<std::size_t>(column);
        FitColumn fitColumn;
        fitColumn.current = header.sectionSize(column);
        // A column added after the last recording keeps its current width as its base.
        fitColumn.base = index < baseWidths_.size() ? baseWidths_[index] : fitColumn.current;
        fitColumn.minimum = std::max(limits.minimum, fallbackMinimum);
        // 1e9 stands for no upper limit.
        fitColumn.maximum = limits.maximum > 0 ? limits.maximum : 1e9;
        columns.push_back(fitColumn);
        visible.push_back(column);
    }
    const auto widths = fitColumnWidths(columns, table_->viewport()->width());
    if (!widths) {
        return;
    }
    const std::vector<int> whole = wholeWidths(*widths);
    fitting_ = true;
    for (std::size_t i = 0; i < visible.size(); ++i) {
        // Columns already at their width are not resized. `fitting_` keeps the fitter's own
        // resizes from being taken as new proportions.
        if (std::abs(columns[i].current - whole[i]) > 0.5) {
            header.resizeSection(visible[i], whole[i]);
        }
    }
    fitting_ = false;
}

}  // namespace delver::ui
