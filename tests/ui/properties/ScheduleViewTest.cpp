// The schedule view: the week as the device sent it, the progress indicator and the hint.
#include <gtest/gtest.h>

#include <QLabel>

#include "localization/L10nSchedule.h"
#include "tests/ui/support/ViewsFixture.h"
#include "ui/properties/ScheduleView.h"

namespace delver::ui {
namespace {

using namespace viewstest;

using uitest::q;

BACnetTime at(std::uint8_t hour, std::uint8_t minute, std::uint8_t second,
              std::uint8_t hundredths = 0) {
    BACnetTime time;
    time.hour = hour;
    time.minute = minute;
    time.second = second;
    time.hundredths = hundredths;
    return time;
}

// One BACnetDailySchedule: [0] { time, value, time, value, ... }.
BACnetValue day(std::vector<std::pair<BACnetTime, BACnetValue>> entries) {
    std::vector<BACnetValue> list;
    for (auto& [time, value] : entries) {
        list.push_back(BACnetValue::time(time));
        list.push_back(std::move(value));
    }
    return BACnetValue::constructed(0, std::move(list));
}

PropertyRow weeklyRow(std::vector<BACnetValue> days, bool failed = false) {
    return PropertyRow{PropertyID::weeklySchedule, "", std::move(days), failed};
}

std::vector<BACnetValue> workWeek() {
    std::vector<BACnetValue> days;
    for (int d = 0; d < 5; ++d) {
        days.push_back(day({{at(6, 30, 0), BACnetValue::real(21.5f)},
                            {at(18, 0, BACnetTime::unspecified), BACnetValue::null()}}));
    }
    days.push_back(day({}));
    days.push_back(day({}));
    return days;
}

using ScheduleViewTest = ViewsFixture;

// The five working days each show the weekday name, then one line per entry as time, arrow and
// value; a seconds field marked unspecified prints as "**" and a zero hundredths field is left
// off. The two empty days show only the name and the no-switching-times text.
TEST_F(ScheduleViewTest, ShowsEveryDayWithItsEntriesAsSent) {
    Access::setProperties(model_, {weeklyRow(workWeek())});
    ScheduleView view(model_);
    ASSERT_EQ(view.content(), ScheduleView::Content::schedule);
    const auto days = view.dayTexts();
    ASSERT_EQ(days.size(), 7u);
    for (int d = 0; d < 5; ++d) {
        EXPECT_EQ(days[d], (QStringList{q(L10n::Schedule::weekday(d)), "06:30:00 \u2192 21.5",
                                        "18:00:** \u2192 null"}));
    }
    for (int d = 5; d < 7; ++d) {
        EXPECT_EQ(days[d], (QStringList{q(L10n::Schedule::weekday(d)),
                                        q(L10n::Schedule::noSwitchingTimes())}));
    }
    // The note is looked up by object name. It must set its code in a fixed-width face through
    // rich text, so a literal backtick in its text would mean the markup was never applied.
    auto* note = view.week().findChild<QLabel*>("scheduleNote");
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->text().contains("<code>") || note->text().contains("monospace") ||
                note->text().contains("font-family"));
    EXPECT_FALSE(note->text().contains('`'));
}

// Day 0 lists 22:00 before 07:00, and both entries switch to the same value. The view must keep
// the list as sent, neither sorting it nor folding equal neighbours together. The hundredths value
// of 50 prints as ".50".
TEST_F(ScheduleViewTest, EntriesKeepTheDevicesOrderWithoutMerging) {
    auto days = workWeek();
    days[0] = day({{at(22, 0, 0), BACnetValue::boolean(true)},
                   {at(7, 0, 0, 50), BACnetValue::boolean(true)}});
    Access::setProperties(model_, {weeklyRow(days)});
    ScheduleView view(model_);
    EXPECT_EQ(view.dayTexts().at(0),
              (QStringList{q(L10n::Schedule::weekday(0)), "22:00:00 \u2192 true",
                           "07:00:00.50 \u2192 true"}));
}

// A character-string value that looks like HTML must show literally. Every "entryValue" label is
// held to plain text, and the day text keeps the tags. Index 1 of day 2 is its first entry because
// index 0 is the weekday name.
TEST_F(ScheduleViewTest, DeviceTextIsNeverReadAsMarkup) {
    auto days = workWeek();
    days[2] = day({{at(8, 0, 0), BACnetValue::characterString("<b>x</b>")}});
    Access::setProperties(model_, {weeklyRow(days)});
    ScheduleView view(model_);
    for (QLabel* value : view.week().findChildren<QLabel*>("entryValue")) {
        EXPECT_EQ(value->textFormat(), Qt::PlainText);
    }
    EXPECT_TRUE(view.dayTexts().at(2).at(1).contains("<b>x</b>"));
}

// Which content shows for each state of the weekly-schedule row and of the property read.
struct ContentCase {
    const char* name;
    std::vector<PropertyRow> rows;
    bool loading;
    ScheduleView::Content expected;
};

// One view is reused across all cases, so the content must follow the model on every change rather
// than be fixed at construction. A valid week wins even while a read is running. Without a usable
// row, a running read shows progress; otherwise the hint shows. Six days, a day whose list ends on
// a time with no value, and a failed row each count as no usable week.
TEST_F(ScheduleViewTest, ChoosesScheduleThenProgressThenHint) {
    auto sixDays = workWeek();
    sixDays.pop_back();
    auto oddList = workWeek();
    oddList[3] = BACnetValue::constructed(0, {BACnetValue::time(at(1, 0, 0))});
    const std::vector<ContentCase> cases = {
        {"valid week", {weeklyRow(workWeek())}, false, ScheduleView::Content::schedule},
        {"valid week while reloading",
         {weeklyRow(workWeek())},
         true,
         ScheduleView::Content::schedule},
        {"no row, reading", {}, true, ScheduleView::Content::loading},
        {"no row", {}, false, ScheduleView::Content::hint},
        {"six days", {weeklyRow(sixDays)}, false, ScheduleView::Content::hint},
        {"time without value", {weeklyRow(oddList)}, false, ScheduleView::Content::hint},
        {"failed row", {weeklyRow({}, true)}, false, ScheduleView::Content::hint},
    };
    ScheduleView view(model_);
    for (const ContentCase& c : cases) {
        Access::setProperties(model_, c.rows);
        Access::setPropertiesLoading(model_, c.loading);
        EXPECT_EQ(view.content(), c.expected) << c.name;
    }
}

// Setting an identical week again must leave the same week widget in place. A week that differs
// must still reach the texts: day 6 now has one entry, which is shown at index 1.
TEST_F(ScheduleViewTest, SilentRereadWithTheSameWeekKeepsTheWidgets) {
    Access::setProperties(model_, {weeklyRow(workWeek())});
    ScheduleView view(model_);
    QWidget* before = &view.week();
    Access::setProperties(model_, {weeklyRow(workWeek())});
    EXPECT_EQ(&view.week(), before);
    auto changed = workWeek();
    changed[6] = day({{at(9, 0, 0), BACnetValue::unsignedInteger(3)}});
    Access::setProperties(model_, {weeklyRow(changed)});
    EXPECT_EQ(view.dayTexts().at(6).at(1), "09:00:00 \u2192 3");
}

}  // namespace
}  // namespace delver::ui
