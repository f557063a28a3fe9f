// The program's frame: the one model, the "showLog" choice, the main window and the help window.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "app/DelverModel.h"
#include "app/SettingsStore.h"

namespace delver::ui {

class MainWindow;
class ShowLogSetting;
class UpdateAlerts;
class UpdateChecker;
class WindowDialogs;

// Owns the one DelverModel for the life of the process, the main window with its menus, and the
// help window once it is asked for. Closing the main window ends the program and closes the help
// window; when the application is about to quit, it stops the model (which does its work only
// while running).
//
// Main thread only. Make it after the QApplication and destroy it before.
class Application : public QObject {
    Q_OBJECT

  public:
    // The user's settings store and the program's timings; the panes that start hidden are made
    // when the window is shown.
    Application();
    // Tests: a store of their own and shorter timings; with `later`, as the program makes its
    // window.
    Application(SettingsStore settings, DelverModel::Timings timings, bool later = false);
    ~Application() override;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    DelverModel& model() const { return *model_; }
    ShowLogSetting& showLog() const { return *showLog_; }
    MainWindow& mainWindow() const { return *mainWindow_; }
    // The update check; its two commands sit in the Help menu.
    UpdateChecker& updateChecker() const { return *updateChecker_; }

    // Shows the main window, then makes what it does not show yet, after its first paint.
    void showMainWindow();
    // Opens the help window (900 x 640 at first, at least 720 x 460) with a new help view of the
    // topics in the language in force, or brings the open one to the front: there is never more
    // than one. Ctrl+W and Escape close it; the menus' shortcuts work in it too.
    void openHelp();
    // The help window while it is open, else null.
    QWidget* helpWindow() const { return helpWindow_; }

  private:
    void stopModel();

    std::unique_ptr<DelverModel> model_;
    std::unique_ptr<ShowLogSetting> showLog_;
    std::unique_ptr<WindowDialogs> dialogs_;
    std::unique_ptr<MainWindow> mainWindow_;
    // Made after the window the update alerts sit over.
    std::unique_ptr<UpdateAlerts> updateAlerts_;
    std::unique_ptr<UpdateChecker> updateChecker_;
    QPointer<QWidget> helpWindow_;
};

}  // namespace delver::ui
