// The menu bar's commands: file, run and log commands of the "Delver" menu, and help.
#pragma once

#include <QObject>

class QAction;
class QMainWindow;
class QMenu;

namespace delver {
class DelverModel;
}

namespace delver::ui {

class ShowLogSetting;

// Builds the menus of the main window's menu bar and owns their actions. Titles, check marks and
// enabled states follow the model's published state at once; a disabled command also ignores its
// shortcut. The shortcuts work in every window of the program, the help window included. The
// actions are shared: the header bar's Start/Stop button shows `startStop`, so the button and the
// menu are one command. Main thread only; the model, the setting and the window outlive this object
// (it is a child of the window).
class Menus : public QObject {
    Q_OBJECT

  public:
    Menus(DelverModel& model, ShowLogSetting& showLog, QMainWindow& window);

    QMenu* fileMenu() const { return fileMenu_; }
    QMenu* delverMenu() const { return delverMenu_; }
    QMenu* helpMenu() const { return helpMenu_; }

    QAction* saveLog() const { return saveLog_; }
    QAction* exportObjects() const { return exportObjects_; }
    QAction* exportTrend() const { return exportTrend_; }
    QAction* quit() const { return quit_; }
    QAction* startStop() const { return startStop_; }
    QAction* findDevices() const { return findDevices_; }
    QAction* refresh() const { return refresh_; }
    QAction* plotter() const { return plotter_; }
    QAction* clearGraph() const { return clearGraph_; }
    QAction* showLog() const { return showLogAction_; }
    QAction* clearLog() const { return clearLog_; }
    QAction* autoscroll() const { return autoscroll_; }
    QAction* timestamps() const { return timestamps_; }
    QAction* showRaw() const { return showRaw_; }
    QAction* help() const { return help_; }

  private:
    QAction* command(QMenu* menu, const std::string& title, const char* name);
    QAction* toggle(QMenu* menu, const std::string& title, const char* name);
    void buildFileMenu();
    void buildDelverMenu();
    void buildHelpMenu();
    void connectModel();
    // Re-reads every title, check mark and enabled state from the model.
    void follow();

    DelverModel& model_;
    ShowLogSetting& showLogSetting_;
    QMainWindow& window_;
    QMenu* fileMenu_ = nullptr;
    QMenu* delverMenu_ = nullptr;
    QMenu* helpMenu_ = nullptr;
    QAction* saveLog_ = nullptr;
    QAction* exportObjects_ = nullptr;
    QAction* exportTrend_ = nullptr;
    QAction* quit_ = nullptr;
    QAction* startStop_ = nullptr;
    QAction* findDevices_ = nullptr;
    QAction* refresh_ = nullptr;
    QAction* plotter_ = nullptr;
    QAction* clearGraph_ = nullptr;
    QAction* showLogAction_ = nullptr;
    QAction* clearLog_ = nullptr;
    QAction* autoscroll_ = nullptr;
    QAction* timestamps_ = nullptr;
    QAction* showRaw_ = nullptr;
    QAction* help_ = nullptr;
};

}  // namespace delver::ui
