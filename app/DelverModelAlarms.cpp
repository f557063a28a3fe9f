// The alarms of the selected device: GetEventInformation, or the status flags of its rows.
#include <QPointer>
#include <memory>

#include "app/DelverModel.h"
#include "app/DelverModelPrivate.h"
#include "app/EventRows.h"
#include "app/QtCallbackExecutor.h"
#include "engine/DeviceReader.h"
#include "engine/ReaderTask.h"

namespace delver {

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
    // For the selected device, whatever object is selected.
    const ModelTicket ticket = d_->ticket(deviceID, std::nullopt);
    d_->eventsTask = ticket.task;
    QPointer<DelverModel> model(this);
    auto operation = reader->readEvents();
    // Two reads may overlap: each answer still wanted is shown, so the later answer wins.
    std::function<void(ReaderOutcome<std::vector<EventSummary>>)> done =
        [model, deviceID, ticket](const ReaderOutcome<std::vector<EventSummary>>& outcome) {
            auto* self = alive(model);
            if (!self) {
                return;
            }
            const bool latest = self->d_->eventsTask == ticket.task;
            if (latest) {
                self->d_->eventsTask.reset();
            }
            if (outcome.wasCancelled() || !self->d_->wants(ticket)) {
                // Dropped, but its spinner ends with it unless a later read has begun since.
                if (latest) {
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
