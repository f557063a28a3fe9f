// The alarms list's rows: from a device's event summaries, or from its objects' status flags.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "app/ModelTypes.h"
#include "protocol/EventSummary.h"
#include "protocol/ObjectID.h"

namespace delver {

// Each row's name under its identifier; the first row wins when an identifier repeats.
std::unordered_map<ObjectID, std::string> objectNames(const std::vector<ObjectEntry>& rows);

// One alarms row per summary, in order, named from `names`.
std::vector<EventRow> eventRows(const std::vector<EventSummary>& summaries,
                                const std::unordered_map<ObjectID, std::string>& names);

// The rows whose status text holds "in-alarm" or "fault": the alarms list of a device that
// does not offer GetEventInformation.
std::vector<EventRow> fallbackEventRows(const std::vector<ObjectEntry>& rows);

}  // namespace delver
