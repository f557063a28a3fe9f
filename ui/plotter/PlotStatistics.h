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
// given order, on a rounded panel. Main thread only.
class StatisticsTable : public QWidget {
    Q_OBJECT

  public:
    explicit StatisticsTable(QWidget* parent = nullptr);
    void show(const std::vector<PlotSeries>& series);
    // The names of the rows shown, for tests.
    std::vector<std::string> rowNames() const { return rowNames_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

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

    QGridLayout* grid_ = nullptr;
    std::vector<std::string> rowNames_;
    std::vector<Row> rows_;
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
