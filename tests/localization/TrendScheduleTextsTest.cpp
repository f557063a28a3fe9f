/*
 * Checks the detail tab labels, the trend log texts and the schedule texts against fixed wordings
 * through the shared expectWordings helper. Each row pairs a label, a callable that produces the
 * text, and the expected wordings: five wordings cover every language, one covers English only.
 * Weekday names are checked by index through casesByValue, which builds the rows from input values
 * and the key function, including indexes that fall outside the week.
 */
#include <gtest/gtest.h>

#include <limits>

#include "localization/L10nDetail.h"
#include "localization/L10nSchedule.h"
#include "localization/L10nTrend.h"
#include "tests/localization/TextTesting.h"

namespace delver {
namespace {

using namespace test;

// Only scheduleTab is fixed in all five languages. The trend and time labels are fixed in English
// only.
TEST(DetailTextsTest, Wordings) {
    expectWordings({
        {"scheduleTab",
         L10n::Detail::scheduleTab,
         {"Schedule", "Schema", "Zeitplan", "Programme", "Horario"}},
        {"trendTab", L10n::Detail::trendTab, {"Trend"}},
        {"timeColumn", L10n::Detail::timeColumn, {"Time"}},
    });
}

// last places the count where each language needs it: after the word in most languages, before it
// in French ("200 derniers"). The CSV button lists the same text five times, so every language
// must keep the single ellipsis character.
TEST(TrendTextsTest, Wordings) {
    expectWordings({
        {"last",
         [] { return L10n::Trend::last(200); },
         {"Last 200", "Laatste 200", "Letzte 200", "200 derniers", "Últimos 200"}},
        {"csvButton", L10n::Trend::csvButton, {"CSV…", "CSV…", "CSV…", "CSV…", "CSV…"}},
        {"limitHelp", L10n::Trend::limitHelp, {"How many of the newest records are read"}},
        {"noRecords", L10n::Trend::noRecords, {"This trend log has no records."}},
        {"csvHelp",
         L10n::Trend::csvHelp,
         {"Save these records as a CSV file for a spreadsheet program"}},
    });
}

TEST(ScheduleTextsTest, Wordings) {
    expectWordings({
        {"noWeeklySchedule",
         L10n::Schedule::noWeeklySchedule,
         {"This object has no weekly schedule."}},
        {"noSwitchingTimes", L10n::Schedule::noSwitchingTimes, {"No switching times"}},
        {"weeklyScheduleNote",
         L10n::Schedule::weeklyScheduleNote,
         {"The weekly schedule (`weekly-schedule`). Exceptions are in `exception-schedule` under "
          "the properties."}},
    });
    // The standard's property names stay code spans in every language.
    for (Language l : allLanguages) {
        // inLanguage runs the key with language l active and returns its text. rawValue(l) labels
        // any failed expectation with that language. The first search also requires the
        // parentheses around the property name.
        const auto note = inLanguage(l, L10n::Schedule::weeklyScheduleNote);
        EXPECT_NE(note.find("(`weekly-schedule`)"), std::string::npos) << rawValue(l);
        EXPECT_NE(note.find("`exception-schedule`"), std::string::npos) << rawValue(l);
    }
}

// Index 0 is Monday and 6 is Sunday. The out-of-range rows cover a negative index, the first index
// past the week, 255, the int64 extremes and 1 << 32 = 4294967296. The low 32 bits of that last
// value are all zero, so an index cut down to 32 bits would wrongly come out as Monday.
TEST(ScheduleTextsTest, WeekdayByIndex) {
    expectWordings(casesByValue<std::int64_t>(
        {
            {0, {"Monday", "Maandag", "Montag", "Lundi", "Lunes"}},
            {1, {"Tuesday", "Dinsdag", "Dienstag", "Mardi", "Martes"}},
            {2, {"Wednesday", "Woensdag", "Mittwoch", "Mercredi", "Miércoles"}},
            {3, {"Thursday", "Donderdag", "Donnerstag", "Jeudi", "Jueves"}},
            {4, {"Friday", "Vrijdag", "Freitag", "Vendredi", "Viernes"}},
            {5, {"Saturday", "Zaterdag", "Samstag", "Samedi", "Sábado"}},
            {6, {"Sunday", "Zondag", "Sonntag", "Dimanche", "Domingo"}},
            // Any other index gives the empty text in every language.
            {-1, {}},
            {7, {}},
            {8, {}},
            {255, {}},
            {std::numeric_limits<std::int64_t>::min(), {}},
            {std::numeric_limits<std::int64_t>::max(), {}},
            {std::int64_t{1} << 32, {}},
        },
        L10n::Schedule::weekday));
}

}  // namespace
}  // namespace delver
