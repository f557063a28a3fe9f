// The left pane of the work area: the heading and the cards of the listed devices.
#pragma once

#include <QWidget>
#include <optional>
#include <string>

#include "ui/devices/DeviceCard.h"

namespace delver {
class DelverModel;
}

namespace delver::ui {

class DeviceListView;

// The "Devices" heading over a scrolled column of cards, one per DelverModel::devices entry in
// the model's order (DeviceListView); the card of DelverModel::selectedDeviceID is highlighted.
// Main thread only; the model outlives the pane.
class DeviceList : public QWidget {
    Q_OBJECT

  public:
    explicit DeviceList(DelverModel& model, QWidget* parent = nullptr);

    DeviceListView& view() const { return *view_; }
    // The card of the device with this id as the view lays it out now, or none when the device
    // is not listed.
    std::optional<DeviceCardLayout> cardLayout(const std::string& id) const;

  private:
    DelverModel& model_;
    DeviceListView* view_ = nullptr;
};

}  // namespace delver::ui
