/*
 * Checks the alarm and export texts against their expected wordings through expectWordings, either
 * as one wording or as a list of five across the languages. The fallback note is also checked in
 * every language for the flag names and the service name it must keep unchanged.
 */
#include <gtest/gtest.h>

#include "localization/L10nAlarms.h"
#include "localization/L10nExport.h"
#include "tests/localization/TextTesting.h"

namespace delver {
namespace {

using namespace test;

TEST(AlarmsTextsTest, Wordings) {
    expectWordings({
        {"title", L10n::Alarms::title, {"Alarms", "Alarmen", "Alarme", "Alarmes", "Alarmas"}},
        // The toolbar's button carries the same word under its own name.
        {"alarmsButton",
         L10n::Alarms::alarmsButton,
         {"Alarms", "Alarmen", "Alarme", "Alarmes", "Alarmas"}},
        {"unacknowledged",
         L10n::Alarms::unacknowledged,
         {"Unacknowledged", "Niet bevestigd", "Unquittiert", "Non acquitté", "Sin reconocer"}},
        {"showAlarmsHelp",
         L10n::Alarms::showAlarmsHelp,
         {"Show the objects of the selected device that are in alarm or have an unacknowledged "
          "event"}},
        {"noAlarms", L10n::Alarms::noAlarms, {"No alarms or unacknowledged events."}},
        {"fallbackNote",
         L10n::Alarms::fallbackNote,
         {"This device does not know GetEventInformation. Below are the objects whose status flags "
          "report `in-alarm` or `fault`."}},
        {"acknowledged", L10n::Alarms::acknowledged, {"Acknowledged"}},
        {"rowHelp", L10n::Alarms::rowHelp, {"Click to show the object"}},
    });
    // The status-flag names stay code spans in every language.
    for (Language l : allLanguages) {
        // inLanguage gives the note as it reads in language l.
        const auto note = inLanguage(l, L10n::Alarms::fallbackNote);
        // rawValue(l) names the failing language in the message. The flag names keep their
        // backticks, so they show as code in every wording.
        EXPECT_NE(note.find("`in-alarm`"), std::string::npos) << rawValue(l);
        EXPECT_NE(note.find("`fault`"), std::string::npos) << rawValue(l);
        EXPECT_NE(note.find("GetEventInformation"), std::string::npos) << rawValue(l);
    }
}

// The CSV label is the same word in all five languages.
TEST(ExportTextsTest, Wordings) {
    expectWordings({
        {"csvLabel", L10n::Export::csvLabel, {"CSV", "CSV", "CSV", "CSV", "CSV"}},
        {"exportObjectsButton", L10n::Export::exportObjectsButton, {"Export Objects (CSV)…"}},
        {"exportTrendButton", L10n::Export::exportTrendButton, {"Export Trend (CSV)…"}},
        {"exportObjectsHelp",
         L10n::Export::exportObjectsHelp,
         {"Save the objects of the selected device (with the filter) as a CSV file for a "
          "spreadsheet program (Ctrl+Shift+E)"}},
    });
}

}  // namespace
}  // namespace delver
