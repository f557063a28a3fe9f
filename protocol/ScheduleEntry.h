#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "protocol/BACnetValue.h"
#include "protocol/DateTime.h"

namespace delver {

// One switching point of a schedule's day: from `time` on, `value` is in effect.
struct ScheduleEntry {
    BACnetTime time;
    BACnetValue value;

    using Day = std::vector<ScheduleEntry>;
    // Seven days; the first is the property's first array element (Monday).
    using Week = std::array<Day, 7>;

    // The decoded values of a weekly-schedule property taken apart; nothing when they are not
    // seven day lists of time-value pairs.
    static std::optional<Week> weeklySchedule(std::span<const BACnetValue> values);

    friend bool operator==(const ScheduleEntry&, const ScheduleEntry&) = default;
};

}  // namespace delver
