// The small chart of a grid card: one series over the store's window, a soft gradient under the
// line, no axes or labels.
#pragma once

#include <QWidget>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "app/PlotSeries.h"

namespace delver::ui {

// Draws one series, thinned to at most `maxPoints` (plus the newest). Holds a copy of what it
// draws, handed in by its card at each publish. Main thread only.
class Sparkline : public QWidget {
    Q_OBJECT

  public:
    explicit Sparkline(std::size_t maxPoints, QWidget* parent = nullptr);

    // The series, the x domain of every plotter chart and the smooth-lines option.
    void show(const PlotSeries& series, std::pair<std::int64_t, std::int64_t> xDomain, bool smooth);

    // min - p to max + p of the statistics, p a tenth of the span (1 for a flat line); 0 to 1
    // without statistics or when the bounds are not finite numbers.
    static std::pair<double, double> yDomain(const std::optional<PlotStatistics>& statistics);

    // What the last `show` drew, for tests.
    const std::vector<PlotPoint>& drawnPoints() const { return points_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::size_t maxPoints_;
    std::vector<PlotPoint> points_;
    std::int64_t colorIndex_ = 0;
    std::pair<std::int64_t, std::int64_t> xDomain_{0, 1};
    std::pair<double, double> yDomain_{0.0, 1.0};
    bool smooth_ = false;
};

}  // namespace delver::ui
