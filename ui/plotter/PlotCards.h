// The card layout of the plotter: a grid of cards with each visible series' newest value and
// sparkline, one of which can be enlarged into a full chart and paged through.
#pragma once

#include <QWidget>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/PlotSeries.h"

class QLabel;
class QScrollArea;
class QToolButton;

namespace delver {
class PlotStore;
}

namespace delver::ui {

class CompactStatistics;
class PlotChart;
class Sparkline;

// "–" for a series without points, else the plotter text of its newest value.
QString currentValueText(const PlotSeries& series);

// One grid card: name, newest value, sparkline and (while statistics are on) the statistics
// line. A click anywhere on it asks for it to be enlarged.
class PlotCard : public QWidget {
    Q_OBJECT

  public:
    explicit PlotCard(QWidget* parent = nullptr);
    void show(const PlotSeries& series, const PlotStore& store);
    const std::string& seriesName() const { return name_; }

  signals:
    void clicked(const QString& name);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    std::string name_;
    QColor colour_;
    QWidget* dot_ = nullptr;
    QLabel* nameLabel_ = nullptr;
    QLabel* value_ = nullptr;
    Sparkline* sparkline_ = nullptr;
    QLabel* statistics_ = nullptr;
};

// The enlarged card: name, value, statistics, previous / next / close, and a full chart.
class PlotCardDetail : public QWidget {
    Q_OBJECT

  public:
    explicit PlotCardDetail(QWidget* parent = nullptr);
    void show(const PlotSeries& series, const PlotStore& store);

  signals:
    void previousRequested();
    void nextRequested();
    void closeRequested();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    QColor colour_;
    QWidget* dot_ = nullptr;
    QLabel* name_ = nullptr;
    QLabel* value_ = nullptr;
    CompactStatistics* statistics_ = nullptr;
    PlotChart* chart_ = nullptr;
};

// The grid, the backdrop and the enlarged card. The only state is the enlarged series' name;
// it starts absent with every new view and is dropped when that series leaves the visible list.
// Left, Right and Escape act only while the enlarged card has the focus (it takes it on opening),
// so they never take keys from other parts of the window. Main thread only; the store outlives
// the view, and the owner calls `refresh` after each change the store publishes.
class PlotCardsView : public QWidget {
    Q_OBJECT

  public:
    explicit PlotCardsView(PlotStore& store, QWidget* parent = nullptr);

    void refresh();

    void expand(const std::string& name);
    void close();
    void step(int delta);
    const std::optional<std::string>& expanded() const { return expanded_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void placeCards();
    void placeOverlay();

    PlotStore& store_;
    std::optional<std::string> expanded_;
    std::vector<std::string> names_;
    QScrollArea* scroll_ = nullptr;
    QWidget* grid_ = nullptr;
    std::map<std::string, PlotCard*> cards_;
    QWidget* overlay_ = nullptr;
    PlotCardDetail* detail_ = nullptr;
};

}  // namespace delver::ui
