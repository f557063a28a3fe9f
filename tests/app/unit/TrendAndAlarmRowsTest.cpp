// Trend points, alarm rows and export rows built from what devices answered.
#include <gtest/gtest.h>

#include "app/DelverModel.h"
#include "localization/L10nDetail.h"
#include "localization/L10nObjects.h"

namespace delver {
namespace {

ObjectID input(std::uint32_t instance) {
    return ObjectID(ObjectType::analogInput, instance);
}

// Builds a log record on a fixed date whose year field 126, counted from 1900, prints as 2026,
// with the given time, datum and status flags.
LogRecord record(BACnetTime time, LogRecord::Datum datum, std::optional<BitString> flags) {
    LogRecord r;
    r.date = BACnetDate{126, 3, 3, 2};
    r.time = time;
    r.datum = std::move(datum);
    r.statusFlags = std::move(flags);
    return r;
}

TEST(TrendAndAlarmRowsTest, RecordsBecomeTrendPointsInOrder) {
    // A real with all flags clear, an enumerated value with no flags, and a null whose hour is 255
    // with fault and out-of-service set.
    const std::vector<LogRecord> records{
        record({9, 5, 7, 50}, LogRecord::Datum::real(21.5F),
               BitString{{false, false, false, false}}),
        record({9, 6, 0, 0}, LogRecord::Datum::enumerated(3), std::nullopt),
        record({255, 6, 0, 0}, LogRecord::Datum::null(), BitString{{false, true, false, true}}),
    };
    // The fixed zone one hour ahead of UTC turns the records' local times into instants.
    const auto points = DelverModel::trendPoints(records, TimeZone::fixed(std::chrono::hours(1)));
    ASSERT_EQ(points.size(), 3U);

    EXPECT_EQ(points[0].id, 0);
    // The hundredths field 50 prints as .50 and adds 500 ms to the instant; a time with zero
    // hundredths prints without them.
    EXPECT_EQ(points[0].time, "2026-03-03 09:05:07.50");
    EXPECT_EQ(points[0].text, records[0].valueText());
    EXPECT_EQ(points[0].number, std::optional<double>(21.5));
    EXPECT_EQ(points[0].status, "");
    // 09:05:07.50 at one hour ahead of UTC is 08:05:07.50 UTC.
    const auto expected = std::chrono::sys_days(std::chrono::year(2026) / 3 / 3) +
                          std::chrono::hours(8) + std::chrono::minutes(5) +
                          std::chrono::milliseconds(7500);
    ASSERT_TRUE(points[0].date.has_value());
    EXPECT_EQ(*points[0].date, std::chrono::system_clock::time_point(expected));

    EXPECT_EQ(points[1].id, 1);
    EXPECT_EQ(points[1].time, "2026-03-03 09:06:00");
    // An enumerated value of 3 still gives a number to plot, 3.0.
    EXPECT_EQ(points[1].number, std::optional<double>(3.0));
    EXPECT_EQ(points[1].status, "");

    // Hour 255 prints as ** and leaves the point with no instant; the null datum gives no number,
    // and the set flags are listed by name.
    EXPECT_EQ(points[2].time, "2026-03-03 **:06:00");
    EXPECT_EQ(points[2].date, std::nullopt);
    EXPECT_EQ(points[2].number, std::nullopt);
    EXPECT_EQ(points[2].status, "fault, out-of-service");
}

TEST(TrendAndAlarmRowsTest, SummariesPickTheStampOfTheirState) {
    auto summary = [](std::uint32_t instance, std::uint32_t state, std::vector<bool> acked,
                      std::vector<std::string> stamps) {
        EventSummary s;
        s.object = input(instance);
        s.eventState = state;
        s.acknowledged = BitString{std::move(acked)};
        s.timestamps = std::move(stamps);
        return s;
    };
    // Each summary's state picks one timestamp and one acknowledged bit: normal (0) takes the
    // third, fault (1) the second, and high-limit (3) the first.
    const std::vector<EventSummary> summaries{
        summary(1, 0, {true, true, true}, {"a", "b", "c"}),
        summary(2, 1, {true, false, true}, {"a", "b", "c"}),
        summary(3, 3, {false, true, true}, {"a", "b", "c"}),
        summary(4, 1, {true, true, true}, {"a"}),
        summary(5, 0, {true, true, true}, {}),
    };
    const std::unordered_map<ObjectID, std::string> names{{input(1), "One"}, {input(3), "Three"}};
    // Traced: object 2 is in fault with its second bit false, so it gets stamp b and true. Object
    // 4 has only one stamp, so its fault stamp is empty and its flag false. An object with no name
    // gets an empty one.
    const std::vector<EventRow> expected{
        {input(1), "One", "normal", "c", false},      {input(2), "", "fault", "b", true},
        {input(3), "Three", "high-limit", "a", true}, {input(4), "", "fault", "", false},
        {input(5), "", "normal", "", false},
    };
    EXPECT_EQ(DelverModel::eventRows(summaries, names), expected);
}

TEST(TrendAndAlarmRowsTest, NamesAndFallbackRowsFollowTheObjectRows) {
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
    // Six rows give five names, because a repeated identifier keeps the name of its first row.
    const auto names = DelverModel::objectNames(rows);
    EXPECT_EQ(names.size(), 5U);
    EXPECT_EQ(names.at(input(1)), "First");

    // Case-sensitive, in row order, a repeated identifier listed once per row.
    const std::vector<EventRow> expected{
        {input(1), "First", "in-alarm", "", std::nullopt},
        {input(1), "Repeated", "fault", "", std::nullopt},
        {input(3), "Third", "fault", "", std::nullopt},
        {input(5), "Fifth", "overridden, in-alarm", "", std::nullopt},
    };
    // Only statuses holding in-alarm or fault in that exact case give a row. The dash and In-Alarm
    // are dropped, and each row has no stamp and no acknowledgement.
    EXPECT_EQ(DelverModel::fallbackEventRows(rows), expected);
}

TEST(TrendAndAlarmRowsTest, ExportRowsHaveTheirHeadersAndCells) {
    ObjectEntry flagged;
    flagged.id = ObjectID(ObjectType(19), 4);
    flagged.name = "Mode";
    flagged.value = "\u2013";
    flagged.units = "";
    flagged.status = "\u2013";
    flagged.description = "Operating mode";
    // One header row of localized column names comes first, then one row per object.
    const auto rows = DelverModel::objectsCSVRows({flagged});
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0],
              (std::vector<std::string>{L10n::Objects::typeColumn(), L10n::Objects::numberColumn(),
                                        L10n::Objects::nameColumn(), L10n::Objects::valueColumn(),
                                        L10n::Objects::unitColumn(), L10n::Objects::statusColumn(),
                                        L10n::Objects::descriptionColumn()}));
    // The lone dash of "no flag set" is an empty cell; a value of "–" stays.
    EXPECT_EQ(rows[1], (std::vector<std::string>{"multi-state-value", "4", "Mode", "\u2013", "", "",
                                                 "Operating mode"}));

    TrendPoint point;
    point.time = "2026-03-03 09:05:07";
    point.text = "21.5";
    point.status = "fault";
    // The trend export keeps time, text and status, and an empty point list still gives the header
    // row.
    const auto trendRows = DelverModel::trendCSVRows({point});
    const std::vector<std::vector<std::string>> expected{
        {L10n::Detail::timeColumn(), L10n::Objects::valueColumn(), L10n::Objects::statusColumn()},
        {"2026-03-03 09:05:07", "21.5", "fault"}};
    EXPECT_EQ(trendRows, expected);
    EXPECT_EQ(DelverModel::trendCSVRows({}).size(), 1U);
}

}  // namespace
}  // namespace delver
