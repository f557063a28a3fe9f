// Alarm rows built from event summaries and, for a device without them, from the object rows.
#include <gtest/gtest.h>

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/EventRows.h"

namespace delver {
namespace {

ObjectID input(std::uint32_t instance) {
    return ObjectID(ObjectType::analogInput, instance);
}

// Each summary's event state picks one transition's stamp and acknowledgement bit: state 0
// ("normal") takes index 2, state 1 ("fault") index 1, and state 3 ("high-limit") index 0. Summary
// 2 is in state 1 with bit 1 false, so its last field is true. A stamp index past the list gives
// "", as for summaries 4 and 5, and an object without a name gives "".
TEST(EventRows, SummariesPickTheStampOfTheirState) {
    auto summary = [](std::uint32_t instance, std::uint32_t state, std::vector<bool> acked,
                      std::vector<std::string> stamps) {
        EventSummary s;
        s.object = input(instance);
        s.eventState = state;
        s.acknowledged = BitString{std::move(acked)};
        s.timestamps = std::move(stamps);
        return s;
    };
    const std::vector<EventSummary> summaries{
        summary(1, 0, {true, true, true}, {"a", "b", "c"}),
        summary(2, 1, {true, false, true}, {"a", "b", "c"}),
        summary(3, 3, {false, true, true}, {"a", "b", "c"}),
        summary(4, 1, {true, true, true}, {"a"}),
        summary(5, 0, {true, true, true}, {}),
    };
    // Only instances 1 and 3 are named, so the other rows show that a missing name leaves the name
    // empty.
    const std::unordered_map<ObjectID, std::string> names{{input(1), "One"}, {input(3), "Three"}};
    const std::vector<EventRow> expected{
        {input(1), "One", "normal", "c", false},      {input(2), "", "fault", "b", true},
        {input(3), "Three", "high-limit", "a", true}, {input(4), "", "fault", "", false},
        {input(5), "", "normal", "", false},
    };
    EXPECT_EQ(eventRows(summaries, names), expected);
}

// Both functions read the same object rows: objectNames maps identifiers to names, and
// fallbackEventRows turns alarm-like statuses into rows without a stamp or acknowledgement.
TEST(EventRows, NamesAndFallbackRowsFollowTheObjectRows) {
    auto row = [](std::uint32_t instance, std::string name, std::string status) {
        ObjectEntry entry;
        entry.id = input(instance);
        entry.name = std::move(name);
        entry.status = std::move(status);
        return entry;
    };
    const std::vector<ObjectEntry> rows{
        row(1, "First", "in-alarm"),  row(2, "Second", "\u2013"),
        row(1, "Repeated", "fault"),  row(3, "Third", "fault"),
        row(4, "Fourth", "In-Alarm"), row(5, "Fifth", "overridden, in-alarm"),
    };
    // Six rows but five identifiers: instance 1 appears twice, and its first row's name "First" is
    // kept.
    const auto names = objectNames(rows);
    EXPECT_EQ(names.size(), 5U);
    EXPECT_EQ(names.at(input(1)), "First");

    // Case-sensitive, in row order, a repeated identifier listed once per row.
    const std::vector<EventRow> expected{
        {input(1), "First", "in-alarm", "", std::nullopt},
        {input(1), "Repeated", "fault", "", std::nullopt},
        {input(3), "Third", "fault", "", std::nullopt},
        {input(5), "Fifth", "overridden, in-alarm", "", std::nullopt},
    };
    EXPECT_EQ(fallbackEventRows(rows), expected);
}

}  // namespace
}  // namespace delver
