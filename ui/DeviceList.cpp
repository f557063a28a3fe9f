// The left pane of the work area: the heading and one card per listed device.
#include "ui/DeviceList.h"

#include <QFrame>
#include <QScrollArea>
#include <QVBoxLayout>
#include <set>

#include "app/DelverModel.h"
#include "localization/L10nDevices.h"
#include "ui/DeviceCard.h"
#include "ui/Icons.h"
#include "ui/PaneTitle.h"

namespace delver::ui {

// Builds the heading, a divider and the scrolled card column, then runs followDevices once so
// devices already in the model get cards before any change signal arrives.
DeviceList::DeviceList(DelverModel& model, QWidget* parent) : QWidget(parent), model_(model) {
    setObjectName("deviceList");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(
        new PaneTitle(QString::fromStdString(L10n::Devices::title()), IconName::serverRack, this));
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    divider->setForegroundRole(QPalette::Mid);
    layout->addWidget(divider);

    // The content follows the viewport's width and never scrolls sideways; the vertical bar is
    // always present, so the cards' width does not jump when the list outgrows the height.
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName("deviceScroll");
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* content = new QWidget(scroll_);
    content->setObjectName("deviceCards");
    column_ = new QVBoxLayout(content);
    column_->setContentsMargins(6, 6, 6, 6);
    column_->setSpacing(4);
    // The stretch stays the column's last item: cards are inserted at positions 0 to n-1 ahead of
    // it, so they gather at the top.
    column_->addStretch(1);
    scroll_->setWidget(content);
    layout->addWidget(scroll_, 1);

    connect(&model_, &DelverModel::devicesChanged, this, &DeviceList::followDevices);
    // Selection and run-state changes redo the full pass, since each card's display call takes
    // both the selection and the running flag.
    connect(&model_, &DelverModel::selectedDeviceIDChanged, this, &DeviceList::followSelection);
    connect(&model_, &DelverModel::stateChanged, this, &DeviceList::followSelection);
    followDevices();
}

DeviceCard* DeviceList::cardFor(const std::string& id) const {
    const auto found = cards_.find(id);
    return found == cards_.end() ? nullptr : found->second;
}

std::vector<DeviceCard*> DeviceList::cards() const {
    std::vector<DeviceCard*> shown;
    for (int index = 0; index < column_->count(); ++index) {
        // The stretch's item has no widget, so the cast yields null and only cards are collected.
        if (auto* card = qobject_cast<DeviceCard*>(column_->itemAt(index)->widget())) {
            shown.push_back(card);
        }
    }
    return shown;
}

void DeviceList::followDevices() {
    const DeviceStore& devices = model_.devices();
    const auto& selected = model_.selectedDeviceID();
    const bool running = model_.isRunning();
    std::set<std::string> listed;
    for (std::size_t index = 0; index < devices.size(); ++index) {
        const DeviceEntry& entry = devices[index];
        listed.insert(entry.id);
        // operator[] adds a null entry for an unseen id, which the next lines fill with a new card
        // whose parent is the content widget.
        DeviceCard*& card = cards_[entry.id];
        if (card == nullptr) {
            card = new DeviceCard(model_, entry, column_->parentWidget());
        }
        // Keeps the model's order; a card already in place is not moved (an open menu stays).
        const int position = static_cast<int>(index);
        // Example: column A, B and devices now B, C. B sits at 1, so it moves to 0; the new C is
        // not yet in the layout (index -1), so it goes to 1, leaving A after it until the sweep
        // below removes it.
        if (column_->indexOf(card) != position) {
            column_->removeWidget(card);
            column_->insertWidget(position, card);
        }
        card->display(entry, selected && *selected == entry.id, running);
        card->setVisible(true);
    }
    // Cards whose id left the model are taken out of the layout, hidden at once, deleted later
    // from the event loop, and dropped from the map.
    for (auto it = cards_.begin(); it != cards_.end();) {
        if (listed.count(it->first) == 0) {
            column_->removeWidget(it->second);
            it->second->deleteLater();
            it->second->hide();
            it = cards_.erase(it);
        } else {
            ++it;
        }
    }
}

void DeviceList::followSelection() {
    followDevices();
}

}  // namespace delver::ui
