// Trend logs, weekly schedules and alarms of the selected device and object.
#include <QDateTime>
#include <QTimeZone>
#include <algorithm>
#include <climits>
#include <memory>

#include "app/DelverModel.h"
#include "app/EventRows.h"
#include "app/QtCallbackExecutor.h"
#include "app/TrendPoints.h"
#include "engine/DeviceReader.h"
#include "engine/ReaderTask.h"
#include "localization/L10nDevices.h"

namespace delver {

namespace {

// The user's wall clock, as the system's time-zone rules give it.
TimeZone localTimeZone() {
    return TimeZone([zone = QTimeZone::systemTimeZone()](std::chrono::sys_seconds instant) {
        const QDateTime at =
            QDateTime::fromSecsSinceEpoch(instant.time_since_epoch().count(), Qt::UTC);
        return std::chrono::seconds(zone.offsetFromUtc(at));
    });
}

}  // namespace

void DelverModel::loadTrend() {
    if (trendTask_) {
        trendTask_->cancel();
        trendTask_.reset();
    }
    const std::optional<ObjectID> object = selectedObjectID_;
    std::shared_ptr<DeviceReader> reader =
        selectedDeviceID_ ? readerFor(*selectedDeviceID_) : nullptr;
    if (!isRunning() || !object || object->type() != ObjectType::trendLog || !reader) {
        setTrendProgress(std::nullopt);
        return;
    }
    const std::string deviceID = *selectedDeviceID_;
    setTrendProgress(L10n::Devices::reading());
    ModelTask task;
    trendTask_ = task;
    QPointer<DelverModel> model(this);
    const ObjectID trendLog = *object;
    // Each report is posted to the main thread; the reader never waits for it.
    auto progress = std::make_shared<const DeviceReader::Progress>(
        postingProgress(callbacks_, [model, task, trendLog](int done, int total) {
            auto* self = alive(model);
            if (self && !task.isCancelled()) {
                self->trendReadProgress(trendLog, done, total);
            }
        }));
    const int limit = static_cast<int>(std::clamp<std::int64_t>(trendLimit_, 0, INT_MAX));
    auto operation = reader->readTrendLog(trendLog, limit, *progress);
    std::function<void(ReaderOutcome<std::vector<LogRecord>>)> done =
        [model, task, trendLog, deviceID,
         progress](const ReaderOutcome<std::vector<LogRecord>>& outcome) {
            auto* self = alive(model);
            if (!self || task.isCancelled() || outcome.wasCancelled()) {
                return;
            }
            if (self->trendTask_ == task) {
                self->trendTask_.reset();
            }
            if (self->selectedObjectID_ != trendLog) {
                return;
            }
            if (const auto* records = outcome.value()) {
                self->setTrend(trendPoints(*records, localTimeZone()));
                self->setTrendProgress(std::nullopt);
            } else if (const RequestFailure* failure = outcome.failure()) {
                self->setTrendProgress(std::nullopt);
                self->reportReadFailure(deviceID, *failure, true);
            }
        };
    task.setCurrent(startReaderTask(*reader, std::move(operation), callbacks_, std::move(done)));
}

void DelverModel::trendReadProgress(ObjectID object, int done, int total) {
    // A report that arrives after the read has ended changes nothing.
    if (selectedObjectID_ == object && trendProgress_) {
        setTrendProgress(L10n::Devices::readingProgress(done, total));
    }
}

std::optional<std::vector<ScheduleEntry::Day>> DelverModel::weeklySchedule() const {
    auto row = std::find_if(properties_.begin(), properties_.end(), [](const PropertyRow& r) {
        return r.id == PropertyID::weeklySchedule;
    });
    if (row == properties_.end()) {
        return std::nullopt;
    }
    auto week = ScheduleEntry::weeklySchedule(row->values);
    if (!week) {
        return std::nullopt;
    }
    return std::vector<ScheduleEntry::Day>(week->begin(), week->end());
}

void DelverModel::loadEvents() {
    if (!isRunning() || !selectedDeviceID_) {
        return;
    }
    const std::string deviceID = *selectedDeviceID_;
    auto reader = findDevice(deviceID) ? readerFor(deviceID) : nullptr;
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
    startReaderTask(*reader, std::move(operation), callbacks_, std::move(done));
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
