// The bar under the header: find devices, the address to ask, alarms, CSV, object filter, refresh.
#pragma once

#include <QWidget>

class QAction;
class QLineEdit;
class QToolButton;

namespace delver {
class DelverModel;
}

namespace delver::ui {

class Popover;
class ThemedButton;

// Find devices (the menus' shared command), the address field (red border while its text is not
// an address; Return asks it), Ask this address (running and an address), Alarms (running and
// the selected device ready; opens the alarms popover and reads the events afresh), CSV (objects
// to export), the filter field and Refresh (running and the selected device ready). The fields are
// bound to `addressText` and `filterText` and written only when the model's text differs.
// Main thread only; the model and the menus' Find devices action outlive the widget.
class Toolbar : public QWidget {
    Q_OBJECT

  public:
    Toolbar(DelverModel& model, QAction& findDevices, QWidget* parent = nullptr);

    QLineEdit& addressField() const { return *address_; }
    QLineEdit& filterField() const { return *filter_; }
    ThemedButton& askButton() const { return *ask_; }
    ThemedButton& alarmsButton() const { return *alarms_; }
    ThemedButton& csvButton() const { return *csv_; }
    ThemedButton& refreshButton() const { return *refresh_; }
    Popover& alarmsPopover() const { return *alarmsPopover_; }
    // The address text is not empty and is not an address.
    bool addressInvalid() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void follow();
    bool selectedDeviceReady() const;

    DelverModel& model_;
    QLineEdit* address_ = nullptr;
    ThemedButton* ask_ = nullptr;
    ThemedButton* alarms_ = nullptr;
    ThemedButton* csv_ = nullptr;
    QLineEdit* filter_ = nullptr;
    ThemedButton* refresh_ = nullptr;
    Popover* alarmsPopover_ = nullptr;
};

}  // namespace delver::ui
