// The object table's filter, the value refresh of the selected device and of plotted objects.
#include <QPointer>
#include <algorithm>

#include "app/DelverModel.h"
#include "app/DelverModelPrivate.h"
#include "app/ObjectFilter.h"
#include "app/PlottedKeys.h"
#include "app/QtCallbackExecutor.h"
#include "app/RowProperties.h"
#include "engine/DeviceReader.h"
#include "engine/ReaderTask.h"

namespace delver {

std::vector<ObjectEntry> DelverModel::filteredObjects() const {
    const DeviceEntry* device = selectedDeviceEntry();
    if (!device) {
        return {};
    }
    return filterObjects(device->objects, filterText_);
}

bool DelverModel::hasFilteredObjects() const {
    const DeviceEntry* device = selectedDeviceEntry();
    if (!device) {
        return false;
    }
    return anyObjectMatches(device->objects, filterText_);
}

void DelverModel::refresh() {
    if (!isRunning() || d_->refreshTask || !selectedDeviceID_) {
        return;
    }
    std::string id = *selectedDeviceID_;
    const DeviceEntry* device = findDevice(id);
    if (!device || !device->status.isReady()) {
        return;
    }
    auto reader = d_->readerFor(id);
    if (!reader) {
        return;
    }
    std::vector<ReadAccessSpec> accesses = refreshAccesses(device->objects);
    // Once the device is read again, the new read owns its rows, status and banner.
    const ModelTicket ticket = d_->ticket(id);
    d_->refreshTask = ticket.task;

    QPointer<DelverModel> model(this);
    std::function<void(ReaderOutcome<std::vector<ReadAccessResult>>)> done =
        [model, id, ticket](const ReaderOutcome<std::vector<ReadAccessResult>>& outcome) {
            // A refresh begun after Stop and Start owns the slot now.
            if (auto* self = alive(model); self && self->d_->refreshTask == ticket.task) {
                self->d_->refreshTask.reset();
            }
            auto* self = Private::wanting(model, ticket);
            if (!self) {
                return;
            }
            if (const auto* results = outcome.value()) {
                self->applyRows(id, *results);
            } else if (const RequestFailure* failure = outcome.failure()) {
                self->reportReadFailure(id, *failure, false);
            }
        };
    auto operation = reader->readPropertyMultiple(std::move(accesses));
    startReaderTask(*reader, std::move(operation), d_->callbacks, std::move(done));

    // A load of the pane still running is left to finish: restarted by every refresh, it would
    // never end while a value read and a pane read together take longer than the refresh
    // interval, and the pane would keep the values of its first read.
    if (selectedObjectID_ && !d_->propertyTask) {
        loadProperties(true);
    }
    refreshOtherPlotted();
}

void DelverModel::refreshOtherPlotted() {
    std::vector<ObjectKey> keys;
    for (const auto& [key, label] : plotted_) {
        if (key.device != selectedDeviceID_) {
            keys.push_back(key);
        }
    }
    // Each device's requests in a stable order, whatever the maps'.
    std::sort(keys.begin(), keys.end(), [](const ObjectKey& a, const ObjectKey& b) {
        return a.device != b.device ? a.device < b.device : a.object < b.object;
    });
    for (const auto& [deviceID, deviceKeys] : groupPlottedKeys(keys)) {
        auto reader = d_->readerFor(deviceID);
        const DeviceEntry* device = findDevice(deviceID);
        if (!reader || !device || !device->status.isReady()) {
            continue;
        }
        std::vector<ReadAccessSpec> accesses;
        for (const ObjectKey& key : deviceKeys) {
            accesses.push_back({key.object, {{PropertyID::presentValue, std::nullopt}}});
        }
        // Every failure here is silent: the line keeps its last value.
        d_->readRowsQuietly(reader, deviceID, std::move(accesses));
    }
}

}  // namespace delver
