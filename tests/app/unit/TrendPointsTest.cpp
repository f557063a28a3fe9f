// Trend points built from the records a trend log answered.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <utility>
#include <vector>

#include "app/TrendPoints.h"

namespace delver {
namespace {

// A record whose year field 126 prints as 2026, with the given time, datum and status flags.
LogRecord record(BACnetTime time, LogRecord::Datum datum, std::optional<BitString> flags) {
    LogRecord r;
    r.date = BACnetDate{126, 3, 3, 2};
    r.time = time;
    r.datum = std::move(datum);
    r.statusFlags = std::move(flags);
    return r;
}

TEST(TrendPoints, RecordsBecomeTrendPointsInOrder) {
    const std::vector<LogRecord> records{
        record({9, 5, 7, 50}, LogRecord::Datum::real(21.5F),
               BitString{{false, false, false, false}}),
        record({9, 6, 0, 0}, LogRecord::Datum::enumerated(3), std::nullopt),
        record({255, 6, 0, 0}, LogRecord::Datum::null(), BitString{{false, true, false, true}}),
    };
    // Points keep record order with ids counting from 0, and the fixed zone one hour ahead of UTC
    // turns local times into instants.
    const auto points = trendPoints(records, TimeZone::fixed(std::chrono::hours(1)));
    ASSERT_EQ(points.size(), 3U);

    EXPECT_EQ(points[0].id, 0);
    // Hundredths 50 print as .50 and add 500 ms; the third record's hour 255 prints as ** and
    // gives no instant.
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
    // An enumerated 3 still plots as 3.0, and a record without flags has an empty status.
    EXPECT_EQ(points[1].number, std::optional<double>(3.0));
    EXPECT_EQ(points[1].status, "");

    EXPECT_EQ(points[2].time, "2026-03-03 **:06:00");
    EXPECT_EQ(points[2].date, std::nullopt);
    EXPECT_EQ(points[2].number, std::nullopt);
    // A null datum gives no number, and the set fault and out-of-service flags are listed by name.
    EXPECT_EQ(points[2].status, "fault, out-of-service");
}

}  // namespace
}  // namespace delver
