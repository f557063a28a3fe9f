// The plotter pane: a header with the legend and the pause, options and clear buttons over one
// of four contents (empty state, shared chart, stacked rows, cards) drawn from the plot store.
#pragma once

#include <QWidget>
#include <map>
#include <string>
#include <vector>

#include "ui/plotter/PlotterMotion.h"

class QLabel;
class QHBoxLayout;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace delver {
class PlotStore;
}

namespace delver::ui {

class ColourDot;
class CompactStatistics;
class FadingSnapshot;
class LegendStrip;
class PlotCardsView;
class PlotChart;
class Popover;
class StatisticsTable;

// Keeps no data: every redraw reads the store's published series and options, and the buttons
// call the store's operations. Redraws are gathered into one per turn of the event loop. The
// only own state is whether the options popover is open (it closes with the pane). Only the
// flat-lines hint's layout switch is animated (the old content fades out over the new in 0.25 s);
// every other change redraws at once. Main thread only; the store outlives the pane.
class PlotterPane : public QWidget {
    Q_OBJECT

  public:
    explicit PlotterPane(PlotStore& store, QWidget* parent = nullptr,
                         PlotterMotion motion = PlotterMotion::standard());
    ~PlotterPane() override;

    // Redraws now from the store (normally queued after the store's signals).
    void refresh();
    // The content shown: the empty state, "shared", "stacked" or "cards" page.
    QWidget* currentContent() const;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    struct StackedRow {
        QWidget* row = nullptr;
        ColourDot* dot = nullptr;
        CompactStatistics* statistics = nullptr;
        PlotChart* chart = nullptr;
    };

    void scheduleRefresh();
    void buildHeader(QVBoxLayout& column);
    QWidget* buildEmptyState();
    QWidget* buildSharedPage();
    void refreshLegend();
    void refreshShared();
    void refreshStacked();
    void placeOverlays();
    void placeStackedRows();
    void showCards(bool shown);
    void switchLayoutFromHint();

    PlotStore& store_;
    PlotterMotion motion_;
    bool refreshQueued_ = false;

    LegendStrip* legend_ = nullptr;
    QLabel* paused_ = nullptr;
    QToolButton* options_ = nullptr;
    QToolButton* pause_ = nullptr;
    QToolButton* clear_ = nullptr;
    Popover* popover_ = nullptr;

    QStackedWidget* content_ = nullptr;
    QWidget* empty_ = nullptr;
    QWidget* shared_ = nullptr;
    PlotChart* sharedChart_ = nullptr;
    QWidget* hint_ = nullptr;
    QPushButton* hintButton_ = nullptr;
    StatisticsTable* statisticsTable_ = nullptr;
    QScrollArea* stacked_ = nullptr;
    QWidget* stackedRows_ = nullptr;
    std::vector<std::string> stackedNames_;
    std::vector<StackedRow> rows_;
    QWidget* cardsHolder_ = nullptr;
    PlotCardsView* cards_ = nullptr;
    FadingSnapshot* layoutFade_ = nullptr;
};

}  // namespace delver::ui
