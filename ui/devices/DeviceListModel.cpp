// The rows of the device list: the model's devices as an item model that follows them in place.
#include "ui/devices/DeviceListModel.h"

#include <algorithm>

#include "app/DelverModel.h"
#include "ui/devices/DeviceCard.h"
#include "ui/widgets/TextStyles.h"

namespace delver::ui {

// Turns DelverModel's device signals into item-model signals for the list view, reading each row's
// entry from the model only when asked. Joins and leaves are passed on inside the model's own
// about-to and done pairs, and count_ moves only between them, so rowCount agrees with what the
// view was last told. Entry, selection and run-state changes all go through restyle, which notes
// the row and starts a zero-interval single-shot timer. flush then merges the notes into runs and
// emits them. Before rows shift, rowsMove turns noted rows into entry addresses so the notes
// survive the renumbering.
DeviceListModel::DeviceListModel(DelverModel& model, QObject* parent)
    : QAbstractListModel(parent),
      model_(model),
      count_(static_cast<int>(model.devices().size())),
      shownSelection_(model.selectedDeviceID()) {
    // A zero interval on a single shot fires once control is back in the event loop, so every
    // change noted in this turn goes out in one flush.
    turnEnd_.setSingleShot(true);
    turnEnd_.setInterval(0);
    connect(&turnEnd_, &QTimer::timeout, this, &DeviceListModel::flush);
    connect(&model_, &DelverModel::devicesAboutToBeInserted, this, [this](int first, int last) {
        // Noted rows are converted before the rows shift, while their numbers still point at the
        // entries they were noted for.
        rowsMove();
        beginInsertRows({}, first, last);
    });
    connect(&model_, &DelverModel::devicesInserted, this, [this](int first, int last) {
        // Counted only here, after the model holds the new rows and before endInsertRows, so
        // rowCount never runs ahead of what the view was told.
        count_ += last - first + 1;
        endInsertRows();
    });
    connect(&model_, &DelverModel::devicesAboutToBeRemoved, this, [this](int first, int last) {
        // Changes noted for the leaving rows are dropped first, while those rows still resolve to
        // their entries.
        forget(first, last);
        beginRemoveRows({}, first, last);
    });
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
            restyleDevice(*selected);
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
        restyle(row);
    }
}

void DeviceListModel::selectionChanged() {
    // Both the card that lost the selection and the one that gained it are redrawn; restyleDevice
    // skips either one that is no longer listed.
    if (shownSelection_) {
        restyleDevice(*shownSelection_);
    }
    shownSelection_ = model_.selectedDeviceID();
    if (shownSelection_) {
        restyleDevice(*shownSelection_);
    }
}

void DeviceListModel::restyleDevice(const std::string& id) {
    // A device that left is not shown any more.
    if (const int row = rowOf(id); row >= 0) {
        restyle(row);
    }
}

void DeviceListModel::restyle(int row) {
    // Once rows have moved this turn, notes are entry addresses; before that, they are runs of
    // rows. A row inside the last run or right after it extends that run: after (3,5), row 4
    // leaves it (3,5), row 6 makes (3,6), and row 2 starts a new run (2,2).
    if (!restyledEntries_.empty()) {
        restyledEntries_.push_back(&entryAt(row));
    } else if (!restyled_.empty() && restyled_.back().first <= row &&
               row <= restyled_.back().second + 1) {
        restyled_.back().second = std::max(restyled_.back().second, row);
    } else {
        restyled_.emplace_back(row, row);
    }
    if (!turnEnd_.isActive()) {
        turnEnd_.start();
    }
}

void DeviceListModel::rowsMove() {
    for (const auto& [first, last] : restyled_) {
        for (int row = first; row <= last; ++row) {
            restyledEntries_.push_back(&entryAt(row));
        }
    }
    restyled_.clear();
}

void DeviceListModel::forget(int first, int last) {
    rowsMove();
    if (restyledEntries_.empty()) {
        return;
    }
    // The leaving entries' addresses, sorted so that each noted address can be checked by binary
    // search.
    std::vector<const DeviceEntry*> leaving;
    leaving.reserve(static_cast<std::size_t>(last - first + 1));
    for (int row = first; row <= last; ++row) {
        leaving.push_back(&entryAt(row));
    }
    std::sort(leaving.begin(), leaving.end());
    std::erase_if(restyledEntries_, [&](const DeviceEntry* entry) {
        return std::binary_search(leaving.begin(), leaving.end(), entry);
    });
}

std::vector<std::pair<int, int>> DeviceListModel::restyledRuns() const {
    std::vector<std::pair<int, int>> runs;
    // Without moves the runs are already rows. With entries, either every row is scanned against
    // the sorted addresses or each entry's row is looked up by id: with 100 rows, 13 entries (104
    // > 100) scan and 12 (96) look up.
    if (restyledEntries_.empty()) {
        runs = restyled_;
    } else if (restyledEntries_.size() * 8 > static_cast<std::size_t>(count_)) {
        // Most rows: one pass over the list, in order, costs less than looking each entry up.
        std::vector<const DeviceEntry*> entries = restyledEntries_;
        std::sort(entries.begin(), entries.end());
        for (int row = 0; row < count_; ++row) {
            if (std::binary_search(entries.begin(), entries.end(), &entryAt(row))) {
                runs.emplace_back(row, row);
            }
        }
    } else {
        for (const DeviceEntry* entry : restyledEntries_) {
            const int row = rowOf(entry->id);
            runs.emplace_back(row, row);
        }
    }
    // Sorted by first row, then merged in place: (2,2),(3,5),(7,7),(7,9) become (2,5),(7,9).
    std::sort(runs.begin(), runs.end());
    // Runs that overlap or touch become one.
    std::size_t kept = 0;
    for (std::size_t k = 1; k < runs.size(); ++k) {
        if (runs[k].first <= runs[kept].second + 1) {
            runs[kept].second = std::max(runs[kept].second, runs[k].second);
        } else {
            runs[++kept] = runs[k];
        }
    }
    runs.resize(runs.empty() ? 0 : kept + 1);
    return runs;
}

void DeviceListModel::flush() {
    turnEnd_.stop();
    const std::vector<std::pair<int, int>> runs = restyledRuns();
    // Cleared before emitting, so a restyle made by a handler of these signals starts a new turn
    // and restarts the stopped timer.
    restyled_.clear();
    restyledEntries_.clear();
    if (runs.empty()) {
        return;
    }
    // One dataChanged spans from the first run to the last, with the rows between them included;
    // rowsRestyled then gives the exact runs.
    emit dataChanged(index(runs.front().first), index(runs.back().second));
    emit rowsRestyled(runs);
}

}  // namespace delver::ui
