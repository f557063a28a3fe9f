#pragma once

#include <cstdint>
#include <string>

namespace delver::L10n::Schedule {

// The weekly-schedule tab.
std::string noWeeklySchedule();
std::string noSwitchingTimes();
std::string weeklyScheduleNote();
// Monday is 0, Sunday 6; any other index gives the empty text.
std::string weekday(std::int64_t index);

}  // namespace delver::L10n::Schedule
