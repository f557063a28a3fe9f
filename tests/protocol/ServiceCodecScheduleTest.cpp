/*
 * Checks ScheduleEntry::weeklySchedule, which turns decoded values into a week of seven days, each
 * a list of ScheduleEntry time and value pairs. Input is built from hex and decoded by
 * BACnetDecoder::values first. A week is expected only when there are exactly seven [0]
 * constructed days whose contents alternate time and value. Any other shape gives an empty
 * optional rather than an error.
 */
#include <gtest/gtest.h>

#include "protocol/BACnetDecoder.h"
#include "protocol/ScheduleEntry.h"
#include "tests/protocol/HexBytes.h"

namespace delver {
namespace {

using test::hex;
using test::operator+;

std::optional<ScheduleEntry::Week> weekOf(const Bytes& bytes) {
    return ScheduleEntry::weeklySchedule(BACnetDecoder::values(bytes));
}

// Concatenates times copies of day; zero or fewer give no bytes.
Bytes repeat(const Bytes& day, int times) {
    Bytes out;
    for (int i = 0; i < times; ++i) {
        out = out + day;
    }
    return out;
}

// An empty day: [0] with no time-value pairs.
const Bytes emptyDay = hex("0E 0F");

TEST(WeeklyScheduleTest, TakesApartSevenDays) {
    // Monday: 07:00 real 21.0, 18:00 null (relinquish); Tuesday: 06:30 enumerated 1
    const Bytes monday = hex("0E  B4 07 00 00 00  44 41 A8 00 00  B4 12 00 00 00  00  0F");
    const Bytes tuesday = hex("0E  B4 06 1E 00 00  91 01  0F");
    // Index 0 is the first day in the input, and the days keep their order.
    const auto week = weekOf(monday + tuesday + repeat(emptyDay, 5));
    ASSERT_TRUE(week);
    ASSERT_EQ((*week)[0].size(), 2u);
    EXPECT_EQ((*week)[0][0], (ScheduleEntry{{7, 0, 0, 0}, BACnetValue::real(21.0f)}));
    EXPECT_EQ((*week)[0][1], (ScheduleEntry{{18, 0, 0, 0}, BACnetValue::null()}));
    ASSERT_EQ((*week)[1].size(), 1u);
    EXPECT_EQ((*week)[1][0], (ScheduleEntry{{6, 30, 0, 0}, BACnetValue::enumerated(1)}));
    for (std::size_t d = 2; d < 7; ++d) {
        EXPECT_TRUE((*week)[d].empty()) << d;
    }
}

TEST(WeeklyScheduleTest, SevenEmptyDays) {
    const auto week = weekOf(repeat(emptyDay, 7));
    ASSERT_TRUE(week);
    for (const auto& day : *week) {
        EXPECT_TRUE(day.empty());
    }
}

TEST(WeeklyScheduleTest, ValueMayBeAnyValue) {
    // a constructed value as the scheduled value stays as decoded
    const Bytes day = hex("0E  B4 08 00 00 00  3E 21 01 3F  0F");
    const auto week = weekOf(day + repeat(emptyDay, 6));
    ASSERT_TRUE(week);
    EXPECT_EQ((*week)[0].at(0).value,
              BACnetValue::constructed(3, {BACnetValue::unsignedInteger(1)}));
}

TEST(WeeklyScheduleTest, WrongShapesGiveNothing) {
    const std::vector<std::pair<const char*, Bytes>> cases{
        {"six days", repeat(emptyDay, 6)},
        {"eight days", repeat(emptyDay, 8)},
        {"no days", Bytes{}},
        // a time without its value
        {"dangling time", hex("0E B4 07 00 00 00 0F") + repeat(emptyDay, 6)},
        // the first of a pair is not a time
        {"value first", hex("0E 44 41 A8 00 00 B4 07 00 00 00 0F") + repeat(emptyDay, 6)},
        {"day at tag 1", hex("1E 1F") + repeat(emptyDay, 6)},
        {"day primitive", hex("09 00") + repeat(emptyDay, 6)},
    };
    for (const auto& [what, bytes] : cases) {
        EXPECT_FALSE(weekOf(bytes)) << what;
    }
}

}  // namespace
}  // namespace delver
