// The middle band of the main window: the work area with the optional plotter and log panes.
#pragma once

#include <QWidget>

class QSplitter;

namespace delver {
class DelverModel;
}

namespace delver::ui {

class LogView;
class NoticeBanners;
class PlotterPane;
class ShowLogSetting;
class WorkArea;

// The notice banners' strip (always, of one height), then a vertical split of the work area (at
// least 220 high), the plotter pane (at least 170, while `showPlotter`) and the log view (at least
// 100, while "showLog"), top to bottom. With both hidden the work area fills the split alone. The
// logo backdrop lies behind the whole band, the strip included.
// Main thread only; the model and the setting outlive the widget.
class WorkAreaGroup : public QWidget {
    Q_OBJECT

  public:
    // With `later`, what is hidden (the plotter and log panes while off, the work area's three
    // panes while no device is listed) waits for complete() or for the first moment it is shown.
    WorkAreaGroup(DelverModel& model, ShowLogSetting& showLog, QWidget* parent = nullptr,
                  bool later = false);

    // Makes every pane not made yet, hidden unless it is to be shown.
    void complete();

    WorkArea& workArea() const { return *workArea_; }
    // The plotter and log panes, made first if they are not made yet (hidden while off).
    PlotterPane& plotter();
    LogView& log();
    NoticeBanners& notices() const { return *notices_; }

  private:
    void makePlotterAndLog();
    void follow();

    DelverModel& model_;
    ShowLogSetting& showLog_;
    NoticeBanners* notices_ = nullptr;
    QSplitter* split_ = nullptr;
    WorkArea* workArea_ = nullptr;
    PlotterPane* plotter_ = nullptr;
    LogView* log_ = nullptr;
};

}  // namespace delver::ui
