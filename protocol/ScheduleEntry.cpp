/*
 * Takes the decoded values of a weekly-schedule property apart into seven day lists. Any value
 * that does not fit returns nothing, never a partial week.
 */
#include "protocol/ScheduleEntry.h"

#include "protocol/ServiceValues.h"

namespace delver {

std::optional<ScheduleEntry::Week> ScheduleEntry::weeklySchedule(
    std::span<const BACnetValue> values) {
    // Each day is a BACnetDailySchedule: [0] a list of time-value pairs.
    constexpr std::uint8_t daySchedule = 0;
    Week week;
    if (values.size() != week.size()) {
        return std::nullopt;
    }
    for (std::size_t d = 0; d < week.size(); ++d) {
        const auto* list = ServiceValues::constructedList(values[d], daySchedule);
        // An odd count would leave a time without its value.
        if (!list || list->size() % 2 != 0) {
            return std::nullopt;
        }
        week[d].reserve(list->size() / 2);
        for (std::size_t i = 0; i < list->size(); i += 2) {
            const auto* time = (*list)[i].as<BACnetTime>();
            if (!time) {
                return std::nullopt;
            }
            // For example, a day list of four values gives two entries. Each value is kept as it
            // is, whatever its type.
            week[d].push_back({*time, (*list)[i + 1]});
        }
    }
    return week;
}

}  // namespace delver
