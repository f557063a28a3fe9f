// The settings popover's form: requests, discovery range, device password and value refresh.
#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace delver {
class DelverModel;
}

namespace delver::ui {

// Four sections bound two way to the model's settings: the response timeout (1000 to 10000 ms)
// and retries (0 to 3), locked while running; "Only these instance numbers" with the From and Up
// to fields (shown only while on) and a note that turns red while the range is on and invalid;
// the device password (masked, never stored); the refresh interval (Off, 1 to 30 s).
// Every control writes the model at once; the form keeps nothing. Main thread only; the model
// outlives the widget.
class SettingsPopover : public QWidget {
    Q_OBJECT

  public:
    static constexpr int timeoutChoices[] = {1000, 2000, 3000, 5000, 10000};
    static constexpr int retryChoices[] = {0, 1, 2, 3};
    static constexpr int refreshChoices[] = {0, 1, 2, 5, 10, 30};

    explicit SettingsPopover(DelverModel& model, QWidget* parent = nullptr);

  private:
    void follow();

    DelverModel& model_;
    QComboBox* timeout_ = nullptr;
    QComboBox* retries_ = nullptr;
    QCheckBox* limitRange_ = nullptr;
    QWidget* rangeRows_ = nullptr;
    QLineEdit* rangeLow_ = nullptr;
    QLineEdit* rangeHigh_ = nullptr;
    QLabel* rangeNote_ = nullptr;
    QLineEdit* password_ = nullptr;
    QComboBox* refresh_ = nullptr;
};

}  // namespace delver::ui
