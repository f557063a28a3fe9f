// One plotter chart: the lines of some series over the store's x domain, with the plotter's axis
// rules (x labels optional, y marks on the trailing side with the plotter's value texts).
#pragma once

#include <QWidget>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "app/PlotSeries.h"

class QCustomPlot;

namespace delver::ui {

// A QCustomPlot drawn in software (OpenGL is never switched on). Values that are not numbers are
// gaps in the lines and stay out of the y range. Main thread only.
class PlotChart : public QWidget {
    Q_OBJECT

  public:
    // `yMarks` is the desired number of y marks (5 in the large charts, 3 in a stacked row).
    PlotChart(int yMarks, bool xLabels, QWidget* parent = nullptr);

    // Draws one line per series in its colour; the y range fits every finite value, the x range is
    // `xDomain`. Redraws once the event loop runs (or at once with `replotNow`).
    void show(const std::vector<PlotSeries>& series, std::pair<std::int64_t, std::int64_t> xDomain,
              bool smooth);
    void setXLabels(bool shown);
    // Room kept free on the trailing side, after the value labels, for what stands beside the
    // plot area (the shared chart's statistics table).
    void setTrailingRoom(int width);
    // Draws the chart's picture at once (the benchmark and grabs need the pixels now).
    void replotNow();

    QCustomPlot& plot() const { return *plot_; }
    // The y range shown, for tests.
    std::pair<double, double> yRange() const;
    int lineCount() const;

  protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void applyColours();
    // Sets the y range from `values_` and the plot area's height.
    void applyYRange();

    QCustomPlot* plot_ = nullptr;
    bool xLabels_ = true;
    int trailingRoom_ = 0;
    // The finite values' lowest and highest, none without a finite value.
    std::optional<std::pair<double, double>> values_;
    bool stale_ = false;
};

}  // namespace delver::ui
