// Minimum, maximum and average of plotted series: a table over the shared chart, one compact line
// per stacked row or enlarged card, and the one-text line of a grid card.
#include "ui/plotter/PlotStatistics.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>
#include <algorithm>

#include "localization/L10nPlotter.h"
#include "ui/plotter/PlotPalette.h"
#include "ui/widgets/ColourDot.h"
#include "ui/widgets/PlotTexts.h"
#include "ui/widgets/TextStyles.h"
#include "ui/widgets/Theme.h"

namespace delver::ui {

namespace {

// Every label in the table and in the compact line starts here: plain, in the caption font with
// `false`. The value cells switch to the `true` variant afterwards. `secondary` gives headings and
// the overflow note the secondary text colour.
QLabel* plainLabel(const QString& text, QWidget* parent, bool secondary = false) {
    auto* label = new QLabel(text, parent);
    makePlain(*label);
    label->setFont(textFont(TextStyle::caption, false));
    if (secondary) {
        followSecondaryText(*label);
    }
    return label;
}

// The widest a series name stands in the table; a longer one is cut with "…".
constexpr int nameWidth = 150;

// The panel and the capsule fill: the window colour at 0.88 opacity, so whatever lies behind shows
// faintly through.
QColor materialFill(const QPalette& palette) {
    QColor fill = palette.color(QPalette::Window);
    fill.setAlphaF(0.88f);
    return fill;
}

}  // namespace

// Builds "min V · max V · avg V", with two spaces on each side of the middle dot. Min and max use
// the plotter's value text. The mean uses the precision the statistics carry in `decimals`. All
// three are formatted in `locale`.
QString cardStatisticsLine(const PlotStatistics& statistics, const QLocale& locale) {
    const QString separator = QStringLiteral("  \u00B7  ");
    return QString::fromStdString(L10n::Plotter::min()) + ' ' +
           formatPlotValue(statistics.min, locale) + separator +
           QString::fromStdString(L10n::Plotter::max()) + ' ' +
           formatPlotValue(statistics.max, locale) + separator +
           QString::fromStdString(L10n::Plotter::avg()) + ' ' +
           formatStatistic(statistics.mean, statistics.decimals, locale);
}

// Grid row 0 is the heading row. Column 0 holds `more_`, the count of rows out of view, and
// columns 1–3 hold the right-aligned headings. Series rows start at grid row 1. The size policy is
// fixed because `showFittingRows` sizes the table itself with `adjustSize`.
StatisticsTable::StatisticsTable(QWidget* parent) : QWidget(parent) {
    setObjectName("statisticsTable");
    grid_ = new QGridLayout(this);
    grid_->setContentsMargins(10, 7, 10, 7);
    grid_->setHorizontalSpacing(12);
    grid_->setVerticalSpacing(3);
    more_ = plainLabel(QString(), this, true);
    more_->setObjectName("statisticsMore");
    grid_->addWidget(more_, 0, 0);
    const std::string headings[] = {L10n::Plotter::min(), L10n::Plotter::max(),
                                    L10n::Plotter::avg()};
    for (int column = 0; column < 3; ++column) {
        grid_->addWidget(plainLabel(QString::fromStdString(headings[column]), this, true), 0,
                         column + 1, Qt::AlignRight);
    }
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void StatisticsTable::addRow() {
    // The heading takes grid row 0, so with two rows already present the new one goes to grid row
    // 3.
    const int row = static_cast<int>(rows_.size()) + 1;
    Row cells;
    cells.nameCell = new QWidget(this);
    auto* nameLayout = new QHBoxLayout(cells.nameCell);
    nameLayout->setContentsMargins(0, 0, 0, 0);
    nameLayout->setSpacing(5);
    cells.dot = new ColourDot(7, ColourDot::Ring::none, cells.nameCell);
    nameLayout->addWidget(cells.dot);
    cells.name = plainLabel(QString(), cells.nameCell);
    cells.name->setProperty("elides", true);
    nameLayout->addWidget(cells.name);
    grid_->addWidget(cells.nameCell, row, 0, Qt::AlignLeft);
    // Shown at once (a layout shows new cells only later), so the size below counts them.
    cells.nameCell->setVisible(true);
    // The value columns take the `true` font variant and align right under their headings.
    for (int column = 0; column < 3; ++column) {
        QLabel* cell = plainLabel(QString(), this);
        cell->setFont(textFont(TextStyle::caption, true));
        grid_->addWidget(cell, row, column + 1, Qt::AlignRight);
        cell->setVisible(true);
        cells.values[column] = cell;
    }
    rows_.push_back(cells);
}

// Keeps only series that have statistics. It trims or extends `rows_` from the end so existing
// cells are reused, then fills them in order. `rowNames_` ends up the same length as `rows_`.
void StatisticsTable::show(const std::vector<PlotSeries>& series) {
    // A copy of the old names, compared below to decide whether the width floor is reset.
    const std::vector<std::string> before = rowNames_;
    std::vector<const PlotSeries*> shown;
    for (const PlotSeries& one : series) {
        if (one.statistics) {
            shown.push_back(&one);
        }
    }
    // Deleting the widgets also takes them out of the grid. A shrinking list always loses its last
    // rows.
    while (rows_.size() > shown.size()) {
        const Row& last = rows_.back();
        delete last.nameCell;
        for (QLabel* cell : last.values) {
            delete cell;
        }
        rows_.pop_back();
    }
    while (rows_.size() < shown.size()) {
        addRow();
    }
    rowNames_.clear();
    // Only changed texts are set, so a publish with equal values leaves those labels untouched.
    const auto setText = [](QLabel& label, const QString& text) {
        if (label.text() != text) {
            label.setText(text);
        }
    };
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const PlotSeries& one = *shown[i];
        Row& cells = rows_[i];
        cells.dot->setColour(seriesColor(one.colorIndex));
        const QString name = QString::fromStdString(one.name);
        // Names wider than `nameWidth` pixels are cut with "…". The tooltip carries the full name
        // only when it was cut, HTML-escaped so its characters are not read as rich text.
        const QString cut = cells.name->fontMetrics().elidedText(name, Qt::ElideRight, nameWidth);
        setText(*cells.name, cut);
        cells.name->setToolTip(cut == name ? QString() : name.toHtmlEscaped());
        setText(*cells.values[0], formatPlotValue(one.statistics->min));
        setText(*cells.values[1], formatPlotValue(one.statistics->max));
        setText(*cells.values[2], formatStatistic(one.statistics->mean, one.statistics->decimals));
        rowNames_.push_back(one.name);
    }
    // A new set or order of rows may need less room, so the width floor starts over. Changed
    // values alone keep it.
    if (rowNames_ != before) {
        widest_ = 0;
    }
    showFittingRows();
}

// `room` is the height the table may take. Rows are refitted only when it changes.
void StatisticsTable::fitHeight(int room) {
    if (room_ != room) {
        room_ = room;
        showFittingRows();
    }
}

void StatisticsTable::showFittingRows() {
    // Every row is as high as its tallest cell: one line of the caption font, or of the
    // monospaced font of the values, which may stand taller. The cells are asked themselves, as
    // a hidden cell's layout item has no size.
    const QMargins margins = grid_->contentsMargins();
    int line = 0;
    for (int column = 0; column < 4; ++column) {
        if (QLayoutItem* item = grid_->itemAtPosition(0, column); item && item->widget()) {
            line = std::max(line, item->widget()->sizeHint().height());
        }
    }
    for (const Row& row : rows_) {
        line = std::max(line, row.nameCell->sizeHint().height());
        for (const QLabel* cell : row.values) {
            line = std::max(line, cell->sizeHint().height());
        }
    }
    // The heading takes one `line` and each row one `pitch`. For example, with margins 7 + 7, a
    // line of 16 and a spacing of 3, the pitch is 19. With `room_` 120, free is 120 − 14 − 16 =
    // 90, which fits 90 / 19 = 4 rows, capped at the row count.
    const int pitch = line + grid_->verticalSpacing();
    // Kept at least 1 because `wheelEvent` divides by it.
    rowPitch_ = std::max(pitch, 1);
    const int free = room_ - margins.top() - margins.bottom() - line;
    const std::size_t fitting =
        free < pitch ? 0 : std::min(rows_.size(), static_cast<std::size_t>(free / pitch));
    // Keeps the window full at the bottom. With 10 rows and 4 fitting, `first_` is at most 6.
    // `fitting` never exceeds the row count, so this cannot wrap.
    first_ = std::min(first_, rows_.size() - fitting);
    shownRows_ = fitting;
    const std::size_t outOfView = rows_.size() - fitting;
    const QString more = outOfView == 0 ? QString()
                                        : QString::fromStdString(L10n::Plotter::moreLines(
                                              static_cast<std::int64_t>(outOfView)));
    if (more_->text() != more) {
        more_->setText(more);
    }
    // The keys move the rows only while some are out of view: a table that shows them all is
    // no Tab stop.
    setFocusPolicy(outOfView == 0 ? Qt::NoFocus : Qt::StrongFocus);
    if (outOfView == 0 && hasFocus()) {
        clearFocus();
    }
    // Visibility is switched only for rows whose state differs, judged by the name cell. The value
    // cells always follow it.
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const bool shown = i >= first_ && i < first_ + fitting;
        if (rows_[i].nameCell->isVisibleTo(this) != shown) {
            rows_[i].nameCell->setVisible(shown);
            for (QLabel* cell : rows_[i].values) {
                cell->setVisible(shown);
            }
        }
    }
    // The layout is brought up to date now, so `adjustSize` and the row geometries that
    // `paintEvent` reads match the rows just shown.
    grid_->invalidate();
    grid_->activate();
    adjustSize();
    // New values of other widths do not make the table, and the chart beside it, shift at
    // every publish: it keeps the widest size its rows have had.
    widest_ = std::max(widest_, width());
    if (width() < widest_) {
        resize(widest_, height());
    }
}

// The names of the rows in view: the slice [`first_`, `first_` + `shownRows_`) of `rowNames_`.
std::vector<std::string> StatisticsTable::shownRowNames() const {
    return {rowNames_.begin() + static_cast<std::ptrdiff_t>(first_),
            rowNames_.begin() + static_cast<std::ptrdiff_t>(first_ + shownRows_)};
}

// Clamps the first row to [0, rows − shown]. Home and End pass ± the row count and land at the
// ends. Nothing is redrawn or emitted when the position does not change.
void StatisticsTable::moveRows(std::ptrdiff_t rows) {
    const auto last = static_cast<std::ptrdiff_t>(rows_.size() - shownRows_);
    const auto first = static_cast<std::size_t>(
        std::clamp(static_cast<std::ptrdiff_t>(first_) + rows, std::ptrdiff_t{0}, last));
    if (first == first_) {
        return;
    }
    first_ = first;
    showFittingRows();
    update();
    emit rowsMoved();
}

// With every row in view, the event goes to the default handler, which ignores it, so it reaches
// the parent.
void StatisticsTable::wheelEvent(QWheelEvent* event) {
    if (shownRows_ == rows_.size()) {
        QWidget::wheelEvent(event);
        return;
    }
    // A touchpad turns in steps far smaller than a mouse wheel's notch of 120, or in pixels:
    // they add up until they make a whole row. A turn the other way starts afresh.
    const auto gather = [](int& rest, int delta, int perRow) {
        if ((rest < 0 && delta > 0) || (rest > 0 && delta < 0)) {
            rest = 0;
        }
        rest += delta;
        const int rows = rest / perRow;
        rest -= rows * perRow;
        return rows;
    };
    const int rows = !event->pixelDelta().isNull()
                         ? gather(wheelPixels_, event->pixelDelta().y(), rowPitch_)
                         : gather(wheelAngle_, event->angleDelta().y(), 120);
    // A positive y (turning up) gives positive rows, negated here so the view moves toward the
    // first row.
    moveRows(-rows);
    event->accept();
}

void StatisticsTable::keyPressEvent(QKeyEvent* event) {
    // A page is the rows in view, at least 1, so Page Up and Page Down still move with nothing
    // shown.
    const auto page = static_cast<std::ptrdiff_t>(std::max<std::size_t>(shownRows_, 1));
    const auto all = static_cast<std::ptrdiff_t>(rows_.size());
    std::ptrdiff_t rows = 0;
    switch (event->key()) {
        case Qt::Key_Up:
            rows = -1;
            break;
        case Qt::Key_Down:
            rows = 1;
            break;
        case Qt::Key_PageUp:
            rows = -page;
            break;
        case Qt::Key_PageDown:
            rows = page;
            break;
        case Qt::Key_Home:
            rows = -all;
            break;
        case Qt::Key_End:
            rows = all;
            break;
        default:
            QWidget::keyPressEvent(event);
            return;
    }
    moveRows(rows);
    event->accept();
}

// Repaints so the focus ring drawn in `paintEvent` appears.
void StatisticsTable::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

// Repaints so the focus ring goes away.
void StatisticsTable::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

// The half-pixel inset keeps the rounded edge within the widget and crisp.
void StatisticsTable::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 7, 7);
    painter.fillPath(shape, materialFill(palette()));
    if (shownRows_ > 0 && shownRows_ < rows_.size()) {
        // Where the rows in view stand among all: a thin bar in the trailing padding, its track
        // as tall as the rows shown.
        const QRect top = rows_[first_].nameCell->geometry();
        const QRect bottom = rows_[first_ + shownRows_ - 1].nameCell->geometry();
        // The track runs from the first shown row's top to the last shown row's bottom. The
        // thumb's offset and length are the shares `first_` / all and `shownRows_` / all. For
        // example, 10 rows, 4 shown, `first_` 3 and a track of 76 give a thumb starting 22.8 down
        // and 30.4 tall.
        const double trackTop = top.top();
        const double track = bottom.bottom() + 1 - trackTop;
        const double all = static_cast<double>(rows_.size());
        // A 3-wide bar 6 from the right edge, inside the 10-wide contents margin.
        const QRectF thumb(width() - 6.0, trackTop + track * static_cast<double>(first_) / all, 3.0,
                           track * static_cast<double>(shownRows_) / all);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Theme::withOpacity(Theme::secondaryText(palette()), 0.6));
        painter.drawRoundedRect(thumb, 1.5, 1.5);
    }
    if (hasFocus()) {
        // The keyboard's place: a ring in the theme's teal inside the panel's edge.
        QPainterPath ring;
        ring.addRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 6, 6);
        painter.setPen(QPen(Theme::themeForeground(palette()), 2.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(ring);
    }
}

// With `plain`, there are no margins and no painted capsule. Otherwise 8 × 3 padding leaves room
// for the capsule. Each of the three statistics is a pair of a secondary label and a value label.
CompactStatistics::CompactStatistics(bool plain, QWidget* parent) : QWidget(parent), plain_(plain) {
    setObjectName("compactStatistics");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(plain ? 0 : 8, plain ? 0 : 3, plain ? 0 : 8, plain ? 0 : 3);
    row->setSpacing(10);
    const std::string labels[] = {L10n::Plotter::min(), L10n::Plotter::max(), L10n::Plotter::avg()};
    for (int i = 0; i < 3; ++i) {
        auto* pair = new QHBoxLayout;
        pair->setSpacing(4);
        pair->addWidget(plainLabel(QString::fromStdString(labels[i]), this, true));
        values_[i] = plainLabel(QString(), this);
        values_[i]->setFont(textFont(TextStyle::caption, true));
        pair->addWidget(values_[i]);
        row->addLayout(pair);
    }
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Sets the three value texts in the same formats as a table row.
void CompactStatistics::show(const PlotStatistics& statistics) {
    values_[0]->setText(formatPlotValue(statistics.min));
    values_[1]->setText(formatPlotValue(statistics.max));
    values_[2]->setText(formatStatistic(statistics.mean, statistics.decimals));
}

// The three value texts in the order min, max, avg.
QStringList CompactStatistics::values() const {
    return {values_[0]->text(), values_[1]->text(), values_[2]->text()};
}

void CompactStatistics::paintEvent(QPaintEvent*) {
    if (plain_) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath capsule;
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // A corner radius of half the height makes both ends fully round.
    capsule.addRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.fillPath(capsule, materialFill(palette()));
}

}  // namespace delver::ui
