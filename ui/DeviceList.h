// The left pane of the work area: the heading and one card per listed device.
#pragma once

#include <QWidget>
#include <map>
#include <string>

class QScrollArea;
class QVBoxLayout;

namespace delver {
class DelverModel;
}

namespace delver::ui {

class DeviceCard;

// The "Devices" heading over a scrolled column of cards, one per DelverModel::devices entry in
// the model's order. Cards are kept by device id and updated in place; only a device that leaves
// the list loses its card. The card of DelverModel::selectedDeviceID is highlighted.
// Main thread only; the model outlives the pane.
class DeviceList : public QWidget {
    Q_OBJECT

  public:
    explicit DeviceList(DelverModel& model, QWidget* parent = nullptr);

    // The card of the device with this id, or null.
    DeviceCard* cardFor(const std::string& id) const;
    // The cards in the order shown.
    std::vector<DeviceCard*> cards() const;

  private:
    void followDevices();
    void followSelection();

    DelverModel& model_;
    QScrollArea* scroll_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    std::map<std::string, DeviceCard*> cards_;
};

}  // namespace delver::ui
