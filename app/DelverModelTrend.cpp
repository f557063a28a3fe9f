// Trend logs and weekly schedules of the selected object.
#include <QDateTime>
#include <QPointer>
#include <QTimeZone>
#include <algorithm>
#include <climits>
#include <memory>

#include "app/DelverModel.h"
#include "app/DelverModelPrivate.h"
#include "app/QtCallbackExecutor.h"
#include "app/TrendPoints.h"
#include "engine/DeviceReader.h"
#include "engine/ReaderTask.h"
#include "localization/L10nDevices.h"

namespace delver {

namespace {

// The user's wall clock, as the system's time-zone rules give it.
TimeZone localTimeZone() {
    // The zone is captured once and asked for its offset at each instant, so records on the two
    // sides of a daylight-saving change each get their own offset.
    return TimeZone([zone = QTimeZone::systemTimeZone()](std::chrono::sys_seconds instant) {
        const QDateTime at =
            QDateTime::fromSecsSinceEpoch(instant.time_since_epoch().count(), Qt::UTC);
        return std::chrono::seconds(zone.offsetFromUtc(at));
    });
}

}  // namespace

// The previous read is cancelled first, so its late outcome and progress reports fail `wants` and
// are dropped.
void DelverModel::loadTrend() {
    if (d_->trendTask) {
        d_->trendTask->cancel();
        d_->trendTask.reset();
    }
    const std::optional<ObjectID> object = selectedObjectID_;
    std::shared_ptr<DeviceReader> reader =
        selectedDeviceID_ ? d_->readerFor(*selectedDeviceID_) : nullptr;
    // Without a running engine, a selected trend log and a reader for its device, only the
    // progress text is cleared and nothing is read.
    if (!isRunning() || !object || object->type() != ObjectType::trendLog || !reader) {
        setTrendProgress(std::nullopt);
        return;
    }
    const std::string deviceID = *selectedDeviceID_;
    setTrendProgress(L10n::Devices::reading());
    const ObjectID trendLog = *object;
    // The ticket ties the outcome to this run, to this device's current reader and to this device
    // and trend log staying selected; `trendTask` keeps its task so that the next call or
    // `cancelAll` can cancel it.
    const ModelTicket ticket = d_->ticket(deviceID, trendLog);
    d_->trendTask = ticket.task;
    QPointer<DelverModel> model(this);
    // Each report is posted to the main thread; the reader never waits for it.
    auto progress = std::make_shared<const DeviceReader::Progress>(
        postingProgress(d_->callbacks, [model, ticket, trendLog](int done, int total) {
            if (auto* self = Private::wanting(model, ticket)) {
                self->trendReadProgress(trendLog, done, total);
            }
        }));
    // A negative limit becomes 0, and a limit past INT_MAX becomes INT_MAX.
    const int limit = static_cast<int>(std::clamp<std::int64_t>(persisted_.trendLimit, 0, INT_MAX));
    // The reader takes the progress by reference; `done` holds the shared pointer, so the progress
    // object lives as long as `done` does.
    auto operation = reader->readTrendLog(trendLog, limit, *progress);
    std::function<void(ReaderOutcome<std::vector<LogRecord>>)> done =
        [model, ticket, deviceID, progress](const ReaderOutcome<std::vector<LogRecord>>& outcome) {
            auto* self = Private::wanting(model, ticket);
            if (!self || outcome.wasCancelled()) {
                return;
            }
            // The slot is cleared only while it still holds this read's task.
            if (self->d_->trendTask == ticket.task) {
                self->d_->trendTask.reset();
            }
            if (const auto* records = outcome.value()) {
                self->setTrend(trendPoints(*records, localTimeZone()));
                self->setTrendProgress(std::nullopt);
            } else if (const RequestFailure* failure = outcome.failure()) {
                self->setTrendProgress(std::nullopt);
                self->reportReadFailure(deviceID, *failure, true);
            }
        };
    ticket.task.setCurrent(
        startReaderTask(*reader, std::move(operation), d_->callbacks, std::move(done)));
}

// Turns a posted report, for example 3 of 10 records, into the progress text while that trend log
// is still selected.
void DelverModel::trendReadProgress(ObjectID object, int done, int total) {
    // A report that arrives after the read has ended changes nothing.
    if (selectedObjectID_ == object && trendProgress_) {
        setTrendProgress(L10n::Devices::readingProgress(done, total));
    }
}

// The first weekly-schedule row in `properties_` is used; no such row, or values that
// `ScheduleEntry::weeklySchedule` refuses, give nullopt; otherwise each day is copied out in
// order.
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

}  // namespace delver
