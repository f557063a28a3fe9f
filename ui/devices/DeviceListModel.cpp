// The rows of the device list: the model's devices as an item model that follows them in place.
#include "ui/devices/DeviceListModel.h"

#include <algorithm>

#include "app/DelverModel.h"
#include "ui/devices/DeviceCard.h"
#include "ui/widgets/TextStyles.h"

namespace delver::ui {

DeviceListModel::DeviceListModel(DelverModel& model, QObject* parent)
    : QAbstractListModel(parent),
      model_(model),
      count_(static_cast<int>(model.devices().size())),
      shownSelection_(model.selectedDeviceID()) {
    turnEnd_.setSingleShot(true);
    turnEnd_.setInterval(0);
    connect(&turnEnd_, &QTimer::timeout, this, &DeviceListModel::flush);
    connect(&model_, &DelverModel::devicesAboutToBeInserted, this,
            [this](int first, int last) { beginInsertRows({}, first, last); });
    connect(&model_, &DelverModel::devicesInserted, this, [this](int first, int last) {
        count_ += last - first + 1;
        endInsertRows();
    });
    connect(&model_, &DelverModel::devicesAboutToBeRemoved, this,
            [this](int first, int last) { beginRemoveRows({}, first, last); });
    connect(&model_, &DelverModel::devicesRemoved, this, [this](int first, int last) {
        count_ -= last - first + 1;
        endRemoveRows();
    });
    connect(&model_, &DelverModel::deviceUpdated, this, &DeviceListModel::deviceUpdated);
    connect(&model_, &DelverModel::selectedDeviceIDChanged, this,
            &DeviceListModel::selectionChanged);
    // The selected card shows its controls only while running.
    connect(&model_, &DelverModel::stateChanged, this, [this] {
        if (const auto& selected = model_.selectedDeviceID()) {
            restyle(*selected);
        }
    });
}

int DeviceListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count_;
}

const DeviceEntry& DeviceListModel::entryAt(int row) const {
    return model_.devices()[static_cast<std::size_t>(row)];
}

int DeviceListModel::rowOf(const std::string& id) const {
    const auto row = model_.devices().rowOf(id);
    return row ? static_cast<int>(*row) : -1;
}

QVariant DeviceListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count_) {
        return {};
    }
    const DeviceEntry& entry = entryAt(index.row());
    switch (role) {
        case Qt::DisplayRole:
            return DeviceCardTexts::of(entry).name;
        case Qt::ToolTipRole:
            return plainTooltip(DeviceCardTexts::of(entry).tooltip);
        case Qt::AccessibleTextRole:
            return DeviceCardTexts::of(entry).accessibleText;
        case deviceIDRole:
            return QString::fromStdString(entry.id);
        default:
            return {};
    }
}

void DeviceListModel::deviceUpdated(int row, const DeviceChange& change) {
    // The card shows the entry's own fields and the number of its objects, not their rows.
    if (change.fields || change.objectsReplaced) {
        restyle(entryAt(row).id);
    }
}

void DeviceListModel::selectionChanged() {
    if (shownSelection_) {
        restyle(*shownSelection_);
    }
    shownSelection_ = model_.selectedDeviceID();
    if (shownSelection_) {
        restyle(*shownSelection_);
    }
}

void DeviceListModel::restyle(const std::string& id) {
    restyled_.insert(id);
    if (!turnEnd_.isActive()) {
        turnEnd_.start();
    }
}

void DeviceListModel::flush() {
    turnEnd_.stop();
    std::vector<int> rows;
    rows.reserve(restyled_.size());
    if (restyled_.size() * 8 > static_cast<std::size_t>(count_)) {
        // Most rows (Stop fails every device still being read): one pass over the list, in
        // order, costs less than looking each id up.
        for (int row = 0; row < count_; ++row) {
            if (restyled_.contains(entryAt(row).id)) {
                rows.push_back(row);
            }
        }
    } else {
        for (const std::string& id : restyled_) {
            // A device that left since is not shown any more.
            if (const int row = rowOf(id); row >= 0) {
                rows.push_back(row);
            }
        }
        std::sort(rows.begin(), rows.end());
    }
    restyled_.clear();
    if (rows.empty()) {
        return;
    }
    emit dataChanged(index(rows.front()), index(rows.back()));
    emit rowsRestyled(rows);
}

}  // namespace delver::ui
