#include <gtest/gtest.h>

#include <limits>

#include "localization/L10nDetail.h"
#include "localization/L10nSchedule.h"
#include "localization/L10nTrend.h"
#include "tests/localization/TextTesting.h"

namespace delver {
namespace {

using testing::expectEnglish;
using testing::expectWordings;
using testing::inLanguage;
using testing::Wordings;

TEST(DetailTextsTest, Wordings) {
    expectWordings({
        {"scheduleTab",
         L10n::Detail::scheduleTab,
         {"Schedule", "Schema", "Zeitplan", "Programme", "Horario"}},
    });
    expectEnglish({
        {"trendTab", L10n::Detail::trendTab, "Trend"},
        {"timeColumn", L10n::Detail::timeColumn, "Time"},
    });
}

TEST(TrendTextsTest, Wordings) {
    expectWordings({
        {"last",
         [] { return L10n::Trend::last(200); },
         {"Last 200", "Laatste 200", "Letzte 200", "200 derniers", "Últimos 200"}},
        {"csvButton", L10n::Trend::csvButton, {"CSV…", "CSV…", "CSV…", "CSV…", "CSV…"}},
    });
    expectEnglish({
        {"limitHelp", L10n::Trend::limitHelp, "How many of the newest records are read"},
        {"noRecords", L10n::Trend::noRecords, "This trend log has no records."},
        {"csvHelp", L10n::Trend::csvHelp,
         "Save these records as a CSV file for a spreadsheet program"},
    });
}

TEST(TrendTextsTest, RecordCountIsSingularOnlyForOne) {
    expectWordings({
        {"1",
         [] { return L10n::Trend::recordCount(1); },
         {"1 record", "1 record", "1 Datensatz", "1 enregistrement", "1 registro"}},
        {"0",
         [] { return L10n::Trend::recordCount(0); },
         {"0 records", "0 records", "0 Datensätze", "0 enregistrements", "0 registros"}},
        {"-2",
         [] { return L10n::Trend::recordCount(-2); },
         {"-2 records", "-2 records", "-2 Datensätze", "-2 enregistrements", "-2 registros"}},
        {"-1",
         [] { return L10n::Trend::recordCount(-1); },
         {"-1 records", "-1 records", "-1 Datensätze", "-1 enregistrements", "-1 registros"}},
        {"7",
         [] { return L10n::Trend::recordCount(7); },
         {"7 records", "7 records", "7 Datensätze", "7 enregistrements", "7 registros"}},
        {"5000",
         [] { return L10n::Trend::recordCount(5000); },
         {"5000 records", "5000 records", "5000 Datensätze", "5000 enregistrements",
          "5000 registros"}},
    });
}

TEST(ScheduleTextsTest, Wordings) {
    expectEnglish({
        {"noWeeklySchedule", L10n::Schedule::noWeeklySchedule,
         "This object has no weekly schedule."},
        {"noSwitchingTimes", L10n::Schedule::noSwitchingTimes, "No switching times"},
        {"weeklyScheduleNote", L10n::Schedule::weeklyScheduleNote,
         "The weekly schedule (`weekly-schedule`). Exceptions are in `exception-schedule` under "
         "the properties."},
    });
    // The standard's property names stay code spans in every language.
    for (Language l : allLanguages) {
        const auto note = inLanguage(l, L10n::Schedule::weeklyScheduleNote);
        EXPECT_NE(note.find("(`weekly-schedule`)"), std::string::npos) << rawValue(l);
        EXPECT_NE(note.find("`exception-schedule`"), std::string::npos) << rawValue(l);
    }
}

TEST(ScheduleTextsTest, WeekdayByIndex) {
    const std::vector<Wordings> week{
        {"Monday", "Maandag", "Montag", "Lundi", "Lunes"},
        {"Tuesday", "Dinsdag", "Dienstag", "Mardi", "Martes"},
        {"Wednesday", "Woensdag", "Mittwoch", "Mercredi", "Miércoles"},
        {"Thursday", "Donderdag", "Donnerstag", "Jeudi", "Jueves"},
        {"Friday", "Vrijdag", "Freitag", "Vendredi", "Viernes"},
        {"Saturday", "Zaterdag", "Samstag", "Samedi", "Sábado"},
        {"Sunday", "Zondag", "Sonntag", "Dimanche", "Domingo"},
    };
    for (std::int64_t index = 0; index < 7; ++index) {
        for (std::size_t i = 0; i < allLanguages.size(); ++i) {
            EXPECT_EQ(inLanguage(allLanguages[i], [&] { return L10n::Schedule::weekday(index); }),
                      week[static_cast<std::size_t>(index)][i])
                << index << " in " << rawValue(allLanguages[i]);
        }
    }
}

TEST(ScheduleTextsTest, WeekdayOutOfRangeIsEmpty) {
    const std::vector<std::int64_t> outside{-1,
                                            7,
                                            8,
                                            255,
                                            std::numeric_limits<std::int64_t>::min(),
                                            std::numeric_limits<std::int64_t>::max(),
                                            std::int64_t{1} << 32};
    for (auto index : outside) {
        for (Language l : allLanguages) {
            EXPECT_EQ(inLanguage(l, [&] { return L10n::Schedule::weekday(index); }), "")
                << index << " in " << rawValue(l);
        }
    }
}

}  // namespace
}  // namespace delver
