// The object table's filter, the value refresh of the selected device and of plotted objects.
#include <QPointer>
#include <QString>
#include <algorithm>

#include "app/DelverModel.h"
#include "app/DelverModelPrivate.h"
#include "app/QtCallbackExecutor.h"
#include "engine/DeviceReader.h"
#include "engine/ReaderTask.h"
#include "protocol/BACnetNames.h"

namespace delver {

namespace {

// Lowercased by Unicode's rules, so "É" in a name matches "é" in the filter.
std::string lowercased(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))
        .toLower()
        .toStdString();
}

// The filter's terms: split at blanks only; tabs and line breaks belong to a term.
std::vector<std::string> filterTerms(std::string_view filterText) {
    std::vector<std::string> terms;
    std::string lower = lowercased(filterText);
    std::size_t start = 0;
    while (start <= lower.size()) {
        std::size_t blank = lower.find(' ', start);
        std::size_t end = blank == std::string::npos ? lower.size() : blank;
        if (end > start) {
            terms.push_back(lower.substr(start, end - start));
        }
        start = end + 1;
    }
    return terms;
}

std::string searchText(const ObjectEntry& object) {
    ObjectType type = object.id.type();
    return lowercased(BACnetNames::abbreviation(type) + " " + BACnetNames::objectTypeName(type) +
                      " " + std::to_string(object.id.instance()) + " " + object.name + " " +
                      object.description + " " + object.value);
}

bool isValueColumn(PropertyID property) {
    return property == PropertyID::presentValue || property == PropertyID::statusFlags ||
           property == PropertyID::systemStatus;
}

}  // namespace

std::vector<ObjectEntry> DelverModel::filterObjects(const std::vector<ObjectEntry>& objects,
                                                    std::string_view filterText) {
    std::vector<std::string> terms = filterTerms(filterText);
    if (terms.empty()) {
        return objects;
    }
    std::vector<ObjectEntry> kept;
    for (const ObjectEntry& object : objects) {
        std::string text = searchText(object);
        bool matches = std::all_of(terms.begin(), terms.end(), [&](const std::string& term) {
            return text.find(term) != std::string::npos;
        });
        if (matches) {
            kept.push_back(object);
        }
    }
    return kept;
}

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
    std::vector<std::string> terms = filterTerms(filterText_);
    return std::any_of(
        device->objects.begin(), device->objects.end(), [&terms](const ObjectEntry& object) {
            if (terms.empty()) {
                return true;
            }
            const std::string text = searchText(object);
            return std::all_of(terms.begin(), terms.end(), [&text](const std::string& term) {
                return text.find(term) != std::string::npos;
            });
        });
}

std::vector<ReadAccessSpec> DelverModel::refreshAccesses(const std::vector<ObjectEntry>& objects) {
    std::vector<ReadAccessSpec> accesses;
    for (const ObjectEntry& object : objects) {
        std::vector<PropertyReference> references = rowProperties(object.id.type());
        std::erase_if(references,
                      [](const PropertyReference& r) { return !isValueColumn(r.property); });
        if (!references.empty()) {
            accesses.push_back({object.id, std::move(references)});
        }
    }
    return accesses;
}

bool DelverModel::devicePrecedes(const DeviceEntry& a, const DeviceEntry& b) {
    return DeviceStore::precedes(a, b);
}

void DelverModel::refresh() {
    if (!isRunning() || refreshing_ || !selectedDeviceID_) {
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
    refreshing_ = true;
    std::uint64_t serial = ++refreshSerial_;

    QPointer<DelverModel> model(this);
    std::weak_ptr<DeviceReader> used = reader;
    std::function<void(ReaderOutcome<std::vector<ReadAccessResult>>)> done =
        [model, id, serial, used](const ReaderOutcome<std::vector<ReadAccessResult>>& outcome) {
            auto* self = alive(model);
            if (!self) {
                return;
            }
            // Once the device is read again, the new read owns its rows, status and banner.
            const bool current = self->d_->isReaderOf(id, used);
            if (const auto* results = outcome.value(); results && current) {
                self->applyRows(id, *results);
            } else if (const RequestFailure* failure = outcome.failure(); failure && current) {
                self->reportReadFailure(id, *failure, false);
            }
            // A refresh begun after Stop and Start owns the flag now.
            if (self->refreshSerial_ == serial) {
                self->refreshing_ = false;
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
    // Requests in a stable order, whatever the map's.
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
        QPointer<DelverModel> model(this);
        std::string id = deviceID;
        // Every failure here is silent: the line keeps its last value.
        std::function<void(ReaderOutcome<std::vector<ReadAccessResult>>)> done =
            [model, id](const ReaderOutcome<std::vector<ReadAccessResult>>& outcome) {
                auto* self = alive(model);
                const auto* results = outcome.value();
                if (self && results) {
                    self->applyRows(id, *results);
                }
            };
        auto operation = reader->readPropertyMultiple(std::move(accesses));
        startReaderTask(*reader, std::move(operation), d_->callbacks, std::move(done));
    }
}

}  // namespace delver
