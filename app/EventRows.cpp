// The alarms list's rows: from a device's event summaries, or from its objects' status flags.
#include "app/EventRows.h"

#include <cstddef>
#include <utility>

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

std::unordered_map<ObjectID, std::string> objectNames(const std::vector<ObjectEntry>& rows) {
    std::unordered_map<ObjectID, std::string> names;
    for (const ObjectEntry& row : rows) {
        names.try_emplace(row.id, row.name);
    }
    return names;
}

std::vector<EventRow> eventRows(const std::vector<EventSummary>& summaries,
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

std::vector<EventRow> fallbackEventRows(const std::vector<ObjectEntry>& rows) {
    std::vector<EventRow> events;
    for (const ObjectEntry& row : rows) {
        if (row.status.find("in-alarm") != std::string::npos ||
            row.status.find("fault") != std::string::npos) {
            events.push_back(EventRow{row.id, row.name, row.status, {}, std::nullopt});
        }
    }
    return events;
}

}  // namespace delver
