// The alarms of the selected device: GetEventInformation, or the status flags of its rows.
#include <memory>

#include "app/DelverModel.h"
#include "app/DelverModelPrivate.h"
#include "app/QtCallbackExecutor.h"
#include "engine/DeviceReader.h"
#include "engine/ReaderTask.h"
#include "localization/L10nDevices.h"
#include "protocol/BACnetNames.h"

namespace delver {

namespace {

// The time stamp of the transition into `eventState`: to-normal for normal, to-fault for fault,
// to-offnormal for every other state.
std::string sinceText(const EventSummary& summary) {
    const std::size_t position = summary.eventState == 0 ? 2 : summary.eventState == 1 ? 1 : 0;
    return position < summary.timestamps.size() ? summary.timestamps[position] : std::string();
}

}  // namespace

std::unordered_map<ObjectID, std::string> DelverModel::objectNames(
    const std::vector<ObjectEntry>& rows) {
    std::unordered_map<ObjectID, std::string> names;
    for (const ObjectEntry& row : rows) {
        names.try_emplace(row.id, row.name);
    }
    return names;
}

std::vector<EventRow> DelverModel::eventRows(
    const std::vector<EventSummary>& summaries,
    const std::unordered_map<ObjectID, std::string>& names) {
    std::vector<EventRow> rows;
    rows.reserve(summaries.size());
    for (const EventSummary& summary : summaries) {
        EventRow row;
        row.id = summary.object;
        if (auto name = names.find(summary.object); name != names.end()) {
            row.name = name->second;
        }
        row.state = BACnetNames::eventStateName(summary.eventState);
        row.since = sinceText(summary);
        row.unacknowledged = summary.needsAcknowledgement();
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<EventRow> DelverModel::fallbackEventRows(const std::vector<ObjectEntry>& rows) {
    std::vector<EventRow> events;
    for (const ObjectEntry& row : rows) {
        if (row.status.find("in-alarm") != std::string::npos ||
            row.status.find("fault") != std::string::npos) {
            events.push_back(EventRow{row.id, row.name, row.status, {}, std::nullopt});
        }
    }
    return events;
}

void DelverModel::loadEvents() {
    if (!isRunning() || !selectedDeviceID_) {
        return;
    }
    const std::string deviceID = *selectedDeviceID_;
    auto reader = findDevice(deviceID) ? d_->readerFor(deviceID) : nullptr;
    if (!reader) {
        return;
    }
    setEventsLoading(true);
    const std::uint64_t serial = ++eventsSerial_;
    QPointer<DelverModel> model(this);
    auto operation = reader->readEvents();
    // Not stored: two reads may overlap, and the later answer wins.
    std::function<void(ReaderOutcome<std::vector<EventSummary>>)> done =
        [model, deviceID, serial](const ReaderOutcome<std::vector<EventSummary>>& outcome) {
            auto* self = alive(model);
            if (!self) {
                return;
            }
            if (outcome.wasCancelled() || self->selectedDeviceID_ != deviceID) {
                // Dropped, but its spinner ends with it unless a later read has begun since.
                if (self->eventsSerial_ == serial) {
                    self->setEventsLoading(false);
                }
                return;
            }
            if (const auto* summaries = outcome.value()) {
                self->applyEvents(deviceID, *summaries);
            } else if (const RequestFailure* failure = outcome.failure()) {
                self->applyEventsFailure(deviceID, *failure);
            }
        };
    startReaderTask(*reader, std::move(operation), d_->callbacks, std::move(done));
}

void DelverModel::applyEvents(const std::string& deviceID,
                              const std::vector<EventSummary>& summaries) {
    const DeviceEntry* device = findDevice(deviceID);
    const auto names =
        device ? objectNames(device->objects) : std::unordered_map<ObjectID, std::string>();
    setEvents(eventRows(summaries, names));
    setEventsFromFlags(false);
    setEventsLoading(false);
}

void DelverModel::applyEventsFailure(const std::string& deviceID, const RequestFailure& failure) {
    setEventsLoading(false);
    switch (failure.kind()) {
        case RequestFailure::Kind::error:
        case RequestFailure::Kind::reject:
        case RequestFailure::Kind::abort:
        case RequestFailure::Kind::malformed: {
            // The device does not offer the service: the status flags tell what is wrong.
            const DeviceEntry* device = findDevice(deviceID);
            setEventsFromFlags(true);
            setEvents(device ? fallbackEventRows(device->objects) : std::vector<EventRow>());
            break;
        }
        case RequestFailure::Kind::sendFailed:
        case RequestFailure::Kind::timeout:
        case RequestFailure::Kind::busy:
            reportReadFailure(deviceID, failure, true);
            break;
        case RequestFailure::Kind::notRunning:
            break;
    }
}

}  // namespace delver
