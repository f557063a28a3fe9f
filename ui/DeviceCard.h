// One card of the device list: name, address, reading status, and the selected card's controls.
#pragma once

#include <QFrame>
#include <string>

#include "app/ModelTypes.h"

class QLabel;
class QMenu;
class QProgressBar;
class QToolButton;

namespace delver {
class DelverModel;
}

namespace delver::ui {

class ElidedLabel;

// A card shows one DeviceEntry: its name line (the default name when the device has none), its
// instance and address (shortened in the middle), its status (a spinner and the reading text, the
// failure in orange on at most two lines, or vendor, model and object count), and a tooltip with
// the vendor number, the maximum APDU and the segmentation. While it is the selected card and
// the model runs it also shows the read-again button and the device-management menu. A click
// anywhere on the card selects its device. The card is kept and updated in place, so an open
// menu survives progress updates. Every device text is plain text.
// Main thread only; the model outlives the card.
class DeviceCard : public QFrame {
    Q_OBJECT

  public:
    DeviceCard(DelverModel& model, const DeviceEntry& entry, QWidget* parent = nullptr);

    // Shows `entry` with the selection and run state given; touches only what changed.
    void display(const DeviceEntry& entry, bool selected, bool running);

    const std::string& deviceID() const { return deviceID_; }
    bool isSelected() const { return selected_; }
    QMenu& managementMenu() const { return *menu_; }

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void buildMenu();
    void showStatus(const DeviceEntry& entry);
    void applyColours();

    DelverModel& model_;
    const std::string deviceID_;
    bool selected_ = false;
    bool hasShown_ = false;
    bool failed_ = false;
    DeviceEntry shown_;
    QLabel* name_ = nullptr;
    ElidedLabel* address_ = nullptr;
    QProgressBar* spinner_ = nullptr;
    QLabel* failedIcon_ = nullptr;
    QLabel* status_ = nullptr;
    ElidedLabel* statusLine_ = nullptr;
    QToolButton* readAgain_ = nullptr;
    QToolButton* menuButton_ = nullptr;
    QMenu* menu_ = nullptr;
};

}  // namespace delver::ui
