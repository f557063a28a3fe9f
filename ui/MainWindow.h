// The main window: header bar, toolbar, work-area group and log bar over the one model.
#pragma once

#include <QMainWindow>

namespace delver {
class DelverModel;
}

namespace delver::ui {

class ShowLogSetting;
class WorkAreaGroup;

// Everything the main window shows reads the model's published values and every control calls a
// model operation; the window keeps no copy of the model's state. Its title is "BACnet Delver"
// followed by the run state ("Running" or "Stopped"); it cannot be made smaller than 1100 x 560.
// Main thread only; the model and the setting outlive the window.
class MainWindow : public QMainWindow {
    Q_OBJECT

  public:
    static constexpr int minimumWidth = 1100;
    static constexpr int minimumHeight = 560;
    static constexpr int defaultWidth = 1280;
    static constexpr int defaultHeight = 780;

    MainWindow(DelverModel& model, ShowLogSetting& showLog, QWidget* parent = nullptr);

    DelverModel& model() const { return model_; }
    WorkAreaGroup& workAreaGroup() const { return *workAreaGroup_; }

  private:
    void updateTitle();
    // Puts the panes of the device list, object table, property pane, plotter and log view in
    // their slots (MainWindowPanes.cpp).
    void placePanes();

    DelverModel& model_;
    ShowLogSetting& showLog_;
    WorkAreaGroup* workAreaGroup_ = nullptr;
};

}  // namespace delver::ui
