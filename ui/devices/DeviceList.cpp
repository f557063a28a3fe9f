// The left pane of the work area: the heading and the cards of the listed devices.
#include "ui/devices/DeviceList.h"

#include <QFrame>
#include <QVBoxLayout>

#include "app/DelverModel.h"
#include "localization/L10nDevices.h"
#include "ui/devices/DeviceListModel.h"
#include "ui/devices/DeviceListView.h"
#include "ui/widgets/Divider.h"
#include "ui/widgets/Icons.h"
#include "ui/widgets/PaneTitle.h"

namespace delver::ui {

DeviceList::DeviceList(DelverModel& model, QWidget* parent) : QWidget(parent), model_(model) {
    setObjectName("deviceList");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(
        new PaneTitle(QString::fromStdString(L10n::Devices::title()), IconName::serverRack, this));
    layout->addWidget(divider(this));
    view_ = new DeviceListView(model_, this);
    layout->addWidget(view_, 1);
}

std::optional<DeviceCardLayout> DeviceList::cardLayout(const std::string& id) const {
    const DeviceListModel& rows = view_->rows();
    const int row = rows.rowOf(id);
    if (row < 0) {
        return std::nullopt;
    }
    const QRect item = view_->visualRect(rows.index(row));
    const auto& selected = model_.selectedDeviceID();
    const bool controls = model_.isRunning() && selected && *selected == id;
    return view_->cards().layout(rows.entryAt(row), item, row == 0, row == rows.rowCount() - 1,
                                 controls);
}

}  // namespace delver::ui
