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

namespace {

// Keeps the selected card in view: the list scrolls to it when the selection changes (the model
// selects the first device that answers), and while cards come in before it, as long as it was
// in view (or not listed yet) before they came; a card the user scrolled away stays away.
class SelectedCardInView : public QObject {
  public:
    SelectedCardInView(DelverModel& model, DeviceListView& view)
        : QObject(&view), model_(model), view_(view) {
        connect(&model_, &DelverModel::selectedDeviceIDChanged, this, [this] {
            follow_ = true;
            show();
        });
        connect(&view_.rows(), &QAbstractItemModel::rowsAboutToBeInserted, this,
                [this] { follow_ = inView(); });
        connect(&view_.rows(), &QAbstractItemModel::rowsInserted, this, [this] {
            if (follow_) {
                show();
            }
        });
    }

  private:
    int selectedRow() const {
        const auto& selected = model_.selectedDeviceID();
        return selected ? view_.rows().rowOf(*selected) : -1;
    }
    bool inView() const {
        if (!model_.selectedDeviceID()) {
            return false;
        }
        const int row = selectedRow();
        return row < 0 ||
               view_.visualRect(view_.rows().index(row)).intersects(view_.viewport()->rect());
    }
    void show() {
        const int row = selectedRow();
        if (row >= 0) {
            view_.scrollTo(view_.rows().index(row));
        }
    }

    DelverModel& model_;
    DeviceListView& view_;
    bool follow_ = true;
};

}  // namespace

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
    new SelectedCardInView(model_, *view_);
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
