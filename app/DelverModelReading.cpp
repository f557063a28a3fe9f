// Reading a device: its identity, its object list with progress, then its rows in batches.
#include <QPointer>
#include <algorithm>
#include <cmath>
#include <iterator>

#include "app/DelverModel.h"
#include "app/DelverModelPrivate.h"
#include "app/DeviceText.h"
#include "app/QtCallbackExecutor.h"
#include "app/ReaderThread.h"
#include "app/RowProperties.h"
#include "engine/DeviceReader.h"
#include "engine/ReaderTask.h"
#include "localization/L10nDevices.h"
#include "localization/L10nFailure.h"
#include "protocol/BACnetNames.h"
#include "protocol/ValueFormatter.h"

namespace delver {

namespace {

using ObjectList = std::shared_ptr<const std::vector<ObjectID>>;

// The number the plotter samples from a present value's first value.
std::optional<double> presentValueNumber(const BACnetValue& value) {
    // The value's kinds are tried in a fixed order; a boolean samples as 1.0 or 0.0, so true plots
    // as 1.
    if (auto flag = value.asBoolean()) {
        return *flag ? 1.0 : 0.0;
    }
    if (auto number = value.asUnsigned()) {
        return static_cast<double>(*number);
    }
    if (auto number = value.asSigned()) {
        return static_cast<double>(*number);
    }
    if (auto number = value.asReal()) {
        // A NaN or infinite real or double gives no sample rather than a number.
        return std::isfinite(*number) ? std::optional<double>(*number) : std::nullopt;
    }
    if (auto number = value.asDouble()) {
        return std::isfinite(*number) ? number : std::nullopt;
    }
    if (auto number = value.asEnumerated()) {
        return static_cast<double>(*number);
    }
    // Strings and every other kind give no sample.
    return std::nullopt;
}

// The device object first, exactly once; every other object in the device's order.
std::vector<ObjectID> rowOrder(const std::vector<ObjectID>& objects, ObjectID deviceObject) {
    // Example: objects [A, D, B] with device object D give [D, A, B]; with D absent from the list,
    // it still comes first. Every copy of D in the list is dropped, while repeats of other objects
    // stay.
    std::vector<ObjectID> rows{deviceObject};
    std::copy_if(objects.begin(), objects.end(), std::back_inserter(rows),
                 [deviceObject](ObjectID object) { return object != deviceObject; });
    return rows;
}

}  // namespace

// Nothing happens when stopped or when the device is not listed. A new reader and a new ticket
// replace the old ones, so answers of the earlier read stop applying.
void DelverModel::readDevice(const std::string& id) {
    if (!isRunning()) {
        return;
    }
    const DeviceEntry* entry = findDevice(id);
    if (!entry) {
        return;
    }
    if (auto running = d_->loadTasks.find(id); running != d_->loadTasks.end()) {
        // Only the task is cancelled here; the entry is overwritten below with the new read's
        // task.
        running->second.cancel();
    }
    // From here on isReaderOf returns false for the old reader.
    d_->readers[id] = DeviceReader::create(d_->engine, entry->device, d_->readerThread->executor());
    // A subscription outlives a read again: its flag goes over to the new rows.
    std::vector<ObjectID>& carried = carriedCOV_[id];
    for (const ObjectEntry& row : entry->objects) {
        if (row.cov && std::find(carried.begin(), carried.end(), row.id) == carried.end()) {
            carried.push_back(row.id);
        }
    }
    // With no entry left, setCOVFlag records no flags for this device until a later read carries
    // some.
    if (carried.empty()) {
        carriedCOV_.erase(id);
    }
    resetDevice(id);
    // The selected object belonged to the rows just cleared.
    if (selectedDeviceID_ == id) {
        setSelectedObjectID(std::nullopt);
    }
    const ModelTicket ticket = d_->ticket(id);
    // The steps below all run under this one task, so the next readDevice can cancel whichever
    // step is running.
    d_->loadTasks[id] = ticket.task;
    d_->readIdentity(id, ticket);
}

// Once the ticket's answer is no longer wanted its outcome applies nothing, not even a failure: a
// newer read may already own the device entry. A fault of this program (an exception that is
// neither a RequestFailure nor a cancellation) is reported as a malformed answer, so the device
// never stays "reading" for ever.
template <typename T>
ReaderTask DelverModel::Private::startStep(
    const DeviceReader& reader, asio::awaitable<T> operation, const ModelTicket& ticket,
    std::function<void(DelverModel&, const T&)> onValue,
    std::function<void(DelverModel&, const RequestFailure&)> onFailure) {
    std::function<void(ReaderOutcome<T>)> done =
        [model = QPointer<DelverModel>(&owner), ticket, onValue = std::move(onValue),
         onFailure = std::move(onFailure)](ReaderOutcome<T> outcome) {
            auto* self = wanting(model, ticket);
            // A cancelled step ends silently, since it was cancelled by a newer read or by Stop.
            if (!self || outcome.wasCancelled()) {
                return;
            }
            if (const T* value = outcome.value()) {
                onValue(*self, *value);
            } else if (const RequestFailure* failure = outcome.failure()) {
                onFailure(*self, *failure);
            } else {
                onFailure(*self, RequestFailure::malformed());
            }
        };
    return startReaderTask(reader, std::move(operation), callbacks, std::move(done));
}

std::shared_ptr<DeviceReader> DelverModel::Private::readerFor(const std::string& id) const {
    auto reader = readers.find(id);
    return reader == readers.end() ? nullptr : reader->second;
}

bool DelverModel::Private::isReaderOf(const std::string& id,
                                      const std::weak_ptr<DeviceReader>& reader) const {
    auto current = readerFor(id);
    // A reader that has since been destroyed, or a device without a reader, gives false.
    return current && current == reader.lock();
}

// One request asks the device object for its name, vendor and model; its success goes on to the
// object list under the same ticket.
void DelverModel::Private::readIdentity(const std::string& id, const ModelTicket& ticket) {
    auto reader = readerFor(id);
    if (!reader) {
        return;
    }
    std::vector<ReadAccessSpec> accesses{{reader->deviceObject(),
                                          {{PropertyID::objectName, std::nullopt},
                                           {PropertyID::vendorName, std::nullopt},
                                           {PropertyID::modelName, std::nullopt}}}};
    std::function<void(DelverModel&, const std::vector<ReadAccessResult>&)> onValue =
        [id, ticket](DelverModel& self, const std::vector<ReadAccessResult>& results) {
            self.applyDeviceInfo(id, results);
            self.d_->readObjects(id, ticket);
        };
    std::function<void(DelverModel&, const RequestFailure&)> onFailure =
        [id](DelverModel& self, const RequestFailure& failure) {
            // Without a successful identity read no rows will come, so the carried flags are
            // dropped.
            self.carriedCOV_.erase(id);
            self.reportReadFailure(id, failure, false);
        };
    auto operation = reader->readPropertyMultiple(std::move(accesses));
    // The ticket's task now follows this step, so cancelling the device's load task stops whatever
    // step is current.
    ticket.task.setCurrent(
        startStep(*reader, std::move(operation), ticket, std::move(onValue), std::move(onFailure)));
}

void DelverModel::Private::readObjects(const std::string& id, const ModelTicket& ticket) {
    auto reader = readerFor(id);
    if (!reader) {
        return;
    }
    QPointer<DelverModel> model(&owner);
    ObjectID deviceObject = reader->deviceObject();
    // Progress passes through wanting too, so an abandoned read's progress changes no status.
    std::function<void(int, int)> report = [model, id, ticket](int done, int total) {
        if (auto* self = wanting(model, ticket)) {
            self->setReadingProgress(id, done, total);
        }
    };
    std::function<void(DelverModel&, const std::vector<ObjectID>&)> onValue =
        [id, ticket, deviceObject](DelverModel& self, const std::vector<ObjectID>& objects) {
            auto rows = rowOrder(objects, deviceObject);
            // Placeholder rows are shown before any value arrives, with the carried subscription
            // flags already on them.
            self.placeholderRows(id, rows);
            // The list is shared by every batch instead of being copied for each one.
            self.d_->readRows(id, ticket, std::make_shared<const std::vector<ObjectID>>(rows), 0);
        };
    std::function<void(DelverModel&, const RequestFailure&)> onFailure =
        [id](DelverModel& self, const RequestFailure& failure) {
            // No rows to show the subscriptions: they are no longer renewed.
            self.carriedCOV_.erase(id);
            self.reportReadFailure(id, failure, false);
        };
    // Progress reports are posted through the callback executor before they reach report.
    auto progress = postingProgress(callbacks, std::move(report));
    auto operation = reader->readObjectList(progress);
    ticket.task.setCurrent(
        startStep(*reader, std::move(operation), ticket, std::move(onValue), std::move(onFailure)));
}

void DelverModel::Private::readRows(const std::string& id, const ModelTicket& ticket,
                                    ObjectList objects, std::size_t from) {
    // Reaching the end marks the device ready. The list always holds the device object, so it is
    // never empty here.
    std::size_t count = objects->size();
    if (from >= count) {
        owner.markDeviceReady(id);
        // The device answers again: its earlier read failure no longer holds.
        clearProblemOf(ReadDevice{id});
        return;
    }
    auto reader = readerFor(id);
    // Wanting is checked again because this step is started from the previous step's completion.
    if (!reader || !wants(ticket)) {
        return;
    }
    // With a batch size of 20 and 45 objects, the batches are 0–20, 20–40 and 40–45; the call with
    // from at 45 then marks the device ready.
    std::size_t end = std::min(from + rowBatch, count);
    std::vector<ReadAccessSpec> accesses;
    accesses.reserve(end - from);
    for (std::size_t i = from; i < end; ++i) {
        ObjectID object = (*objects)[i];
        // Each object is asked for the properties its type shows in a row.
        accesses.push_back({object, rowProperties(object.type())});
    }
    std::function<void(DelverModel&, const std::vector<ReadAccessResult>&)> onValue =
        [id, ticket, objects, end](DelverModel& self,
                                   const std::vector<ReadAccessResult>& results) {
            // Rows and progress in one change, so the views redraw once per batch.
            self.applyRows(
                id, results,
                DeviceEntry::Status::reading(static_cast<std::int64_t>(end),
                                             static_cast<std::int64_t>(objects->size())));
            self.d_->readRows(id, ticket, objects, end);
        };
    std::function<void(DelverModel&, const RequestFailure&)> onFailure =
        [id](DelverModel& self, const RequestFailure& failure) {
            // A failed batch keeps the rows read so far but marks the device failed.
            self.reportReadFailure(id, failure, false);
        };
    auto operation = reader->readPropertyMultiple(std::move(accesses));
    ticket.task.setCurrent(
        startStep(*reader, std::move(operation), ticket, std::move(onValue), std::move(onFailure)));
}

// The status goes back to reading 0 of 0 and the rows are cleared. Only the parts that changed are
// flagged in the change, and an unlisted device is skipped.
void DelverModel::resetDevice(const std::string& id) {
    const auto row = devices_.rowOf(id);
    if (!row) {
        return;
    }
    DeviceEntry& entry = devices_.at(*row);
    DeviceChange change;
    if (!(entry.status == DeviceEntry::Status::reading(0, 0))) {
        entry.status = DeviceEntry::Status::reading(0, 0);
        change.fields = true;
    }
    if (!entry.objects.empty()) {
        entry.objects.clear();
        devices_.objectsReplaced(*row);
        change.objectsReplaced = true;
    }
    publishDeviceChange(*row, change);
}

void DelverModel::applyDeviceInfo(const std::string& id,
                                  const std::vector<ReadAccessResult>& results) {
    // The request held one access, so only the first result carries the identity.
    if (results.empty()) {
        return;
    }
    const auto row = devices_.rowOf(id);
    if (!row) {
        return;
    }
    DeviceEntry& entry = devices_.at(*row);
    DeviceChange change;
    const auto store = [&change](std::string& field, const std::string& received) {
        std::string text = deviceText(received);
        if (field != text) {
            field = std::move(text);
            change.fields = true;
        }
    };
    // Only character-string answers are stored, after deviceText; an error or another kind leaves
    // that field as it was.
    for (const PropertyResult& result : results.front().results) {
        const auto* values = result.values();
        if (!values || values->empty()) {
            continue;
        }
        const std::string* text = values->front().asCharacterString();
        if (!text) {
            continue;
        }
        PropertyID property = result.reference.property;
        if (property == PropertyID::objectName) {
            store(entry.name, *text);
        } else if (property == PropertyID::vendorName) {
            store(entry.vendor, *text);
        } else if (property == PropertyID::modelName) {
            store(entry.model, *text);
        }
    }
    publishDeviceChange(*row, change);
}

// The carried flags are taken out before the device is looked up, so they are gone even when the
// device is no longer listed; setCOVFlag then works on these rows directly.
void DelverModel::placeholderRows(const std::string& id, const std::vector<ObjectID>& objects) {
    std::vector<ObjectID> carried;
    if (auto found = carriedCOV_.find(id); found != carriedCOV_.end()) {
        carried = std::move(found->second);
        carriedCOV_.erase(found);
    }
    const auto row = devices_.rowOf(id);
    if (!row) {
        return;
    }
    std::vector<ObjectEntry> rows;
    rows.reserve(objects.size());
    for (ObjectID object : objects) {
        ObjectEntry placeholder;
        placeholder.id = object;
        rows.push_back(std::move(placeholder));
    }
    // The first row of each subscribed object that remains, as setCOVFlag marks it.
    for (ObjectID object : carried) {
        auto first = std::find_if(rows.begin(), rows.end(),
                                  [object](const ObjectEntry& r) { return r.id == object; });
        if (first != rows.end()) {
            first->cov = true;
        }
    }
    DeviceEntry& entry = devices_.at(*row);
    DeviceChange change;
    // Unchanged rows are not replaced, so the views are not told of a replacement.
    if (entry.objects != rows) {
        entry.objects = std::move(rows);
        devices_.objectsReplaced(*row);
        change.objectsReplaced = true;
    }
    // The total counts every row, including the device object.
    const auto status = DeviceEntry::Status::reading(0, static_cast<std::int64_t>(objects.size()));
    if (!(entry.status == status)) {
        entry.status = status;
        change.fields = true;
    }
    publishDeviceChange(*row, change);
}

void DelverModel::setReadingProgress(const std::string& id, std::int64_t done, std::int64_t total) {
    setDeviceStatus(id, DeviceEntry::Status::reading(done, total));
}

void DelverModel::markDeviceReady(const std::string& id) {
    setDeviceStatus(id, DeviceEntry::Status::ready());
    // Ready, failed, Stop and Start all give the freed memory its chance to be released once the
    // burst settles.
    d_->freedMemory->releaseWhenSettled();
}

void DelverModel::markDeviceFailed(const std::string& id, const RequestFailure& failure,
                                   const std::string& text) {
    bool timedOut = failure.kind() == RequestFailure::Kind::timeout;
    // A timeout shows the localized no-answer text instead of the given failure text.
    setDeviceStatus(id, DeviceEntry::Status::failed(timedOut ? L10n::Devices::noAnswer() : text));
    d_->freedMemory->releaseWhenSettled();
}

// Properties that came back without values are skipped, so those fields keep their last text.
// Present value and system status both write the value column; only the present value gives a plot
// number, and an empty list clears that number.
void DelverModel::applyResultToRow(ObjectEntry& object, const ReadAccessResult& result) {
    for (const PropertyResult& property : result.results) {
        const auto* values = property.values();
        if (!values) {
            continue;
        }
        PropertyID id = property.reference.property;
        auto text = [&] { return deviceText(*values, id, result.object.type()); };
        if (id == PropertyID::objectName) {
            object.name = text();
        } else if (id == PropertyID::description) {
            object.description = text();
        } else if (id == PropertyID::presentValue) {
            object.value = text();
            object.number = values->empty() ? std::nullopt : presentValueNumber(values->front());
        } else if (id == PropertyID::systemStatus) {
            object.value = text();
        } else if (id == PropertyID::statusFlags) {
            object.status = text();
        } else if (id == PropertyID::units) {
            if (!values->empty()) {
                // A units answer that is not enumerated leaves the shown units unchanged.
                if (auto units = values->front().asEnumerated()) {
                    object.units = deviceText(BACnetNames::unitSymbol(*units));
                }
            }
        }
    }
}

// While the device is being read again, its carried list is updated alongside its rows. Only the
// first row of the object holds the flag.
void DelverModel::setCOVFlag(const std::string& id, ObjectID object, bool flag) {
    // While the device is read again its rows do not exist yet: the carried flags stand in.
    if (auto found = carriedCOV_.find(id); found != carriedCOV_.end()) {
        std::vector<ObjectID>& carried = found->second;
        auto listed = std::find(carried.begin(), carried.end(), object);
        if (!flag && listed != carried.end()) {
            carried.erase(listed);
        } else if (flag && listed == carried.end()) {
            carried.push_back(object);
        }
    }
    const auto row = devices_.rowOf(id);
    if (!row) {
        return;
    }
    std::vector<ObjectEntry>& objects = devices_.at(*row).objects;
    const auto first =
        std::find_if(objects.begin(), objects.end(),
                     [object](const ObjectEntry& entry) { return entry.id == object; });
    // An unchanged flag publishes nothing.
    if (first == objects.end() || first->cov == flag) {
        return;
    }
    first->cov = flag;
    DeviceChange change;
    change.addObjectRow(static_cast<std::size_t>(first - objects.begin()));
    publishDeviceChange(*row, change);
}

void DelverModel::countTimeout(const RequestFailure& failure) {
    if (failure.kind() != RequestFailure::Kind::timeout) {
        return;
    }
    // A changed copy goes through setStatistics, so the counters are only changed by that call.
    DelverStatistics counted = statistics_;
    ++counted.timeouts;
    setStatistics(counted);
}

std::string DelverModel::Private::failureSubject(const std::string& what,
                                                 const ModelTicket& selected,
                                                 const std::string& nameAtStart) const {
    // While the selection the ticket serves still holds, the bare subject is enough. Otherwise the
    // text names the device: by its current display name, or by nameAtStart once it is no longer
    // listed.
    if (wants(selected)) {
        return what;
    }
    const DeviceEntry* entry = owner.findDevice(selected.selection->deviceID);
    return L10n::Failure::onDevice(what, entry ? displayName(*entry) : nameAtStart);
}

void DelverModel::reportReadFailure(const std::string& id, const RequestFailure& failure,
                                    bool keepStatus) {
    // A notRunning failure reports nothing, and neither does a device that is no longer listed.
    if (failure.kind() == RequestFailure::Kind::notRunning) {
        return;
    }
    const DeviceEntry* entry = findDevice(id);
    if (!entry) {
        return;
    }
    const std::string what = displayName(*entry);
    countTimeout(failure);
    std::string text = L10n::Failure::requestFailureText(failure);
    // The pane's loads pass true: their failure shows in the banner but does not mark the whole
    // device failed.
    if (!keepStatus) {
        markDeviceFailed(id, failure, text);
    }
    setProblem(L10n::Failure::readFailed(what, text));
    // Recorded so that the end of a later successful read of this device clears this banner.
    d_->raisedBy(Private::ReadDevice{id});
}

}  // namespace delver
