// The main window: header bar, toolbar, work-area group and log bar over the one model.
#pragma once

#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>

namespace delver {
class DelverModel;
}

namespace delver::ui {

class HeaderBar;
class LogBar;
class Menus;
class NoticeBanners;
class ShowLogSetting;
class Toolbar;
class WorkAreaGroup;

// Everything the main window shows reads the model's published values and every control calls a
// model operation; the window keeps no copy of the model's state. Top to bottom: header bar,
// toolbar, a line, the work-area group (the notice banners at its top), a line, the log bar.
// Its title is "BACnet Delver" followed by the run state ("Running" or "Stopped"). Its content
// (below the menu bar) is at least 1100 x 560, and at least as high as the shown panes' own
// minimums need, so panes never overlap: the window grows when a pane is shown. While the model
// holds an error message the window shows it in an alert ("Something went wrong", OK); closing the
// alert clears the message. Main thread only; the model and the setting outlive the window.
class MainWindow : public QMainWindow {
    Q_OBJECT

  public:
    // The content's smallest size, without the menu bar.
    static constexpr int minimumWidth = 1100;
    static constexpr int minimumHeight = 560;
    static constexpr int defaultWidth = 1280;
    static constexpr int defaultHeight = 780;

    // With `later`, the panes that start hidden wait for completeContent() (or for being shown);
    // the program shows the window first and completes it before the first paint.
    MainWindow(DelverModel& model, ShowLogSetting& showLog, QWidget* parent = nullptr,
               bool later = false);

    // Makes the panes not made yet, hidden, in the places and tab order they always have.
    void completeContent();

    DelverModel& model() const { return model_; }
    Menus& menus() const { return *menus_; }
    HeaderBar& headerBar() const { return *header_; }
    Toolbar& toolbar() const { return *toolbar_; }
    WorkAreaGroup& workAreaGroup() const { return *workAreaGroup_; }
    NoticeBanners& noticeBanners() const { return *notices_; }
    LogBar& logBar() const { return *logBar_; }
    // The error alert while it is shown, else null.
    QMessageBox* errorAlert() const { return errorAlert_; }

  signals:
    // The user closed the window: the program ends with it.
    void closed();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void updateTitle();
    void showError();

    DelverModel& model_;
    ShowLogSetting& showLog_;
    Menus* menus_ = nullptr;
    HeaderBar* header_ = nullptr;
    Toolbar* toolbar_ = nullptr;
    WorkAreaGroup* workAreaGroup_ = nullptr;
    NoticeBanners* notices_ = nullptr;
    LogBar* logBar_ = nullptr;
    QPointer<QMessageBox> errorAlert_;
};

}  // namespace delver::ui
