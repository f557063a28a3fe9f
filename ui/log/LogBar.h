// The bar at the foot of the main window: log options, the log switch, counters, save and clear.
#pragma once

#include <QWidget>

class QToolButton;

namespace delver {
class DelverModel;
}

namespace delver::ui {

class ElidedLabel;
class Popover;
class ShowLogSetting;
class ThemedButton;

// The log options button (opens the log options popover upwards), the Log toggle bound to
// "showLog" (Ctrl+L), the counters line (devices, requests, responses, no response, errors; cut
// at its head on a narrow window), Save… (while the log has text) and Clear log.
// Main thread only; the model and the setting outlive the widget.
class LogBar : public QWidget {
    Q_OBJECT

  public:
    LogBar(DelverModel& model, ShowLogSetting& showLog, QWidget* parent = nullptr);

    ThemedButton& optionsButton() const { return *options_; }
    ThemedButton& logToggle() const { return *logToggle_; }
    ElidedLabel& counters() const { return *counters_; }
    ThemedButton& saveButton() const { return *save_; }
    ThemedButton& clearButton() const { return *clear_; }
    Popover& optionsPopover() const { return *optionsPopover_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void follow();

    DelverModel& model_;
    ShowLogSetting& showLog_;
    ThemedButton* options_ = nullptr;
    ThemedButton* logToggle_ = nullptr;
    ElidedLabel* counters_ = nullptr;
    ThemedButton* save_ = nullptr;
    ThemedButton* clear_ = nullptr;
    Popover* optionsPopover_ = nullptr;
};

}  // namespace delver::ui
