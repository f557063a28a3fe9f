// Minimum, maximum and average of plotted series: a table over the shared chart, one compact line
// per stacked row or enlarged card, and the one-text line of a grid card.
#pragma once

#include <QLocale>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

#include "app/PlotSeries.h"

class QGridLayout;
class QLabel;

namespace delver::ui {

class ColourDot;

// "Min 18  ·  Max 23.5  ·  Avg 20.75": the statistics line of a grid card.
QString cardStatisticsLine(const PlotStatistics& statistics, const QLocale& locale = QLocale());

// A heading row (blank, "Min", "Max", "Avg") and one row per series that has statistics, in the
// given order, on a rounded panel. It is never taller than the room it is given: it shows the
// whole rows that fit; then the heading's first cell says how many lines are out of view, a bar
// on the trailing edge shows where the rows in view stand, and a wheel, a touchpad or the arrow
// and page keys move them on row by row. Main thread only.
class StatisticsTable : public QWidget {
    Q_OBJECT

  public:
    explicit StatisticsTable(QWidget* parent = nullptr);
    void show(const std::vector<PlotSeries>& series);
    // The height the table may take; it sizes itself to the rows that fit.
    void fitHeight(int room);
    // The names of the rows, for tests.
    std::vector<std::string> rowNames() const { return rowNames_; }
    // The names of the rows in view, for tests.
    std::vector<std::string> shownRowNames() const;

  signals:
    // A wheel, a touchpad or a key brought other rows into view (the table may have grown wider).
    void rowsMoved();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    // One row's cells, kept from refresh to refresh and only changed where they differ: a
    // refresh of the chart brings new values on every publish.
    struct Row {
        QWidget* nameCell = nullptr;
        ColourDot* dot = nullptr;
        QLabel* name = nullptr;
        QLabel* values[3] = {nullptr, nullptr, nullptr};
    };
    void addRow();
    // Shows the rows from `first_` on that fit in `room_`, then takes their size.
    void showFittingRows();
    // Moves the rows in view on by `rows` (back when negative), as far as there are rows.
    void moveRows(std::ptrdiff_t rows);

    QGridLayout* grid_ = nullptr;
    QLabel* more_ = nullptr;
    std::vector<std::string> rowNames_;
    std::vector<Row> rows_;
    int room_ = QWIDGETSIZE_MAX;
    std::size_t first_ = 0;
    std::size_t shownRows_ = 0;
    int widest_ = 0;
    int rowPitch_ = 1;
    // What a wheel or touchpad has turned that is not yet a whole row, in eighths of a degree
    // and in pixels.
    int wheelAngle_ = 0;
    int wheelPixels_ = 0;
};

// "Min x  Max y  Avg z" on one line; on a capsule unless `plain`. Main thread only.
class CompactStatistics : public QWidget {
    Q_OBJECT

  public:
    CompactStatistics(bool plain, QWidget* parent = nullptr);
    void show(const PlotStatistics& statistics);
    // The three value texts, for tests.
    QStringList values() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    bool plain_;
    QLabel* values_[3] = {nullptr, nullptr, nullptr};
};

}  // namespace delver::ui
