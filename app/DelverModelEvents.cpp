// The model's engine events: every datagram as a log line with its counting, found devices into
// the device list, change-of-value notifications on to the subscriptions; and the log's lines.
#include <string>
#include <variant>

#include "app/CommunicationLog.h"
#include "app/DelverModel.h"
#include "app/DelverModelPrivate.h"
#include "app/FrameLogLine.h"
#include "localization/L10nLog.h"
#include "protocol/OneLineText.h"

namespace delver {

void DelverModel::handle(const EngineEvent& event) {
    if (const auto* frame = std::get_if<EngineFrame>(&event)) {
        logFrame(*frame);
    } else if (const auto* device = std::get_if<DiscoveredDevice>(&event)) {
        deviceFound(*device);
    } else if (const auto* change = std::get_if<EngineChangeOfValue>(&event)) {
        handleChangeOfValue(change->notification, change->from);
    } else if (const auto* dropped = std::get_if<EngineDroppedEvents>(&event)) {
        logDropped(*dropped);
    }
}

void DelverModel::logFrame(const EngineFrame& frame) {
    const FrameDescription description = FrameDescription::describe(frame.bytes);
    countFrame(frame);
    output_->append(
        frameLine(timestampSegment(frame.date), frame.outgoing, frame.endpoint, description));
    if (persisted_.showRawFrames) {
        output_->append(rawBytesLine(frame.bytes, persisted_.showTimestamps));
    }
    setOutputIsEmpty(false);
}

void DelverModel::countFrame(const EngineFrame& frame) {
    const DelverStatistics counts = frameCounts(frame.bytes, frame.outgoing);
    if (counts == DelverStatistics{}) {
        return;
    }
    DelverStatistics total = statistics_;
    total.requests += counts.requests;
    total.responses += counts.responses;
    total.errors += counts.errors;
    setStatistics(total);
}

void DelverModel::deviceFound(const DiscoveredDevice& device) {
    // An I-Am that arrives after Stop.
    if (!isRunning()) {
        return;
    }
    setShowNoDevicesHint(false);
    std::string id = deviceEntryID(device);
    if (const auto row = devices_.rowOf(id)) {
        // Only what the latest I-Am announces changes: no line, no new read, no selection.
        DeviceEntry& entry = devices_.at(*row);
        if (!(entry.device == device)) {
            entry.device = device;
            DeviceChange change;
            change.fields = true;
            publishDeviceChange(*row, change);
        }
        return;
    }
    DeviceEntry entry;
    entry.id = id;
    entry.device = device;
    entry.status = DeviceEntry::Status::reading(0, 0);
    // In its place in the order of instance, then id.
    insertDevice(std::move(entry));
    logSystem(L10n::Log::foundDevice(device.instance, device.address.description()));
    if (!selectedDeviceID_) {
        setSelectedDeviceID(id);
    }
    readDevice(id);
}

void DelverModel::logSystem(const std::string& text) {
    // A device's name in the text must not turn the line round; its other controls the log
    // escapes as it does in every line.
    appendLogLine({LogSegment::Kind::system, "--- " + OneLineText::bidiEscaped(text) + " ---"});
}

void DelverModel::appendLogLine(LogSegment segment) {
    LogLine line;
    if (auto stamp = timestampSegment(std::chrono::system_clock::now())) {
        line.push_back(std::move(*stamp));
    }
    line.push_back(std::move(segment));
    output_->append(line);
    setOutputIsEmpty(false);
}

void DelverModel::logDropped(const EngineDroppedEvents& dropped) {
    std::string text;
    if (dropped.frames != 0) {
        text = L10n::Log::messagesNotShown(dropped.frames);
    }
    if (dropped.changesOfValue != 0) {
        text += (text.empty() ? "" : " · ") + L10n::Log::changesNotApplied(dropped.changesOfValue);
    }
    if (dropped.devices != 0) {
        text += (text.empty() ? "" : " · ") + L10n::Log::devicesNotListed(dropped.devices);
    }
    if (text.empty()) {
        return;
    }
    appendLogLine({LogSegment::Kind::warning, "--- " + text + " ---"});
    // The list looks complete otherwise: a notice of its own says how many are missing and what
    // to do, and stays until the user acts, whatever fails meanwhile.
    followDevicesNotListed(dropped.devices);
}

std::optional<LogSegment> DelverModel::timestampSegment(
    std::chrono::system_clock::time_point date) const {
    if (!persisted_.showTimestamps) {
        return std::nullopt;
    }
    return LogSegment{LogSegment::Kind::timestamp, timestampText(date)};
}

void DelverModel::clearLog() {
    output_->clear();
    setOutputIsEmpty(true);
    setStatistics(DelverStatistics{});
}

}  // namespace delver
