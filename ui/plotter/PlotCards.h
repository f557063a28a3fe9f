// The card layout of the plotter: a grid of cards with each visible series' newest value and
// sparkline, one of which can be enlarged into a full chart and paged through.
#pragma once

#include <QWidget>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/PlotSeries.h"
#include "ui/plotter/CardSpring.h"
#include "ui/plotter/PlotterMotion.h"

class QLabel;
class QScrollArea;
class QToolButton;

namespace delver {
class PlotStore;
}

namespace delver::ui {

class ColourDot;
class CompactStatistics;
class FadingSnapshot;
class FittedValueLabel;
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
    ColourDot* dot_ = nullptr;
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
    ColourDot* dot_ = nullptr;
    QLabel* name_ = nullptr;
    QLabel* value_ = nullptr;
    CompactStatistics* statistics_ = nullptr;
    PlotChart* chart_ = nullptr;
};

// The grid, the backdrop and the enlarged card. The only state is the enlarged series' name;
// it starts absent with every new view and is dropped when that series leaves the visible list.
// Enlarging, closing and the collapse of a series that left run on `cardSpring`: the enlarged card
// moves and resizes between its grid slot and its enlarged place while the backdrop's dimming
// follows; a series that left fades where it is. Stepping cross-fades the old card out over
// 0.2 s. A change in mid-flight turns the running motion round or ends it, so the view always
// comes to rest in the state of the last change.
// Left, Right and Escape act only while the enlarged card has the focus (it takes it on opening),
// so they never take keys from other parts of the window. Main thread only; the store outlives
// the view, and the owner calls `refresh` after each change the store publishes.
class PlotCardsView : public QWidget {
    Q_OBJECT

  public:
    explicit PlotCardsView(PlotStore& store, QWidget* parent = nullptr,
                           PlotterMotion motion = PlotterMotion::standard());

    void refresh();

    void expand(const std::string& name);
    void close();
    void step(int delta);
    // Closes the enlarged card when its series is not among `names` (the visible ones).
    void collapseIfGone(const std::vector<std::string>& names);
    const std::optional<std::string>& expanded() const { return expanded_; }
    // The series the enlarged layer shows: the enlarged one, or one still on its way back.
    const std::optional<std::string>& shownCard() const { return shown_; }
    // How far the enlarged layer is open: 0 in the grid slot, 1 enlarged.
    double openness() const { return spring_.position(); }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void placeCards();
    void placeOverlay();
    void frame(double seconds);
    // Ends whatever the enlarged layer still shows, at once; the caller places the widgets.
    void finishClosing();
    bool isVisibleName(const std::string& name) const;
    QRect slotOf(const std::string& name) const;

    PlotStore& store_;
    PlotterMotion motion_;
    std::optional<std::string> expanded_;
    std::optional<std::string> shown_;
    // The shown series left the visible list: its enlarged card fades out in place.
    bool shownLeft_ = false;
    CardSpring spring_;
    FrameTicker* ticker_ = nullptr;
    std::vector<std::string> names_;
    QScrollArea* scroll_ = nullptr;
    QWidget* grid_ = nullptr;
    std::map<std::string, PlotCard*> cards_;
    QWidget* overlay_ = nullptr;
    PlotCardDetail* detail_ = nullptr;
    FadingSnapshot* stepFade_ = nullptr;
    FadingSnapshot* leaving_ = nullptr;
};

}  // namespace delver::ui
