/*
 * Checks a fixed list of keys from twelve text namespaces in every language. catalogue() pairs
 * each key name with a callable producing its text, formatted keys getting sample arguments such
 * as "x" or 7, and every test reads those callables through inLanguage, which evaluates one under
 * a scoped language on the calling thread. The tests require that each text is non-empty with no
 * brace left, names no Mac feature or spreadsheet program, ends in an ellipsis exactly when its
 * English text does, and keeps shortcuts and language-free words unchanged across languages.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "localization/L10nAlarms.h"
#include "localization/L10nCOV.h"
#include "localization/L10nControl.h"
#include "localization/L10nDetail.h"
#include "localization/L10nErrors.h"
#include "localization/L10nExport.h"
#include "localization/L10nFooter.h"
#include "localization/L10nMenu.h"
#include "localization/L10nPlotter.h"
#include "localization/L10nSchedule.h"
#include "localization/L10nTrend.h"
#include "localization/L10nUpdates.h"
#include "tests/localization/TextTesting.h"

namespace delver {
namespace {

using testing::inLanguage;

// One catalogue entry: the name printed when a check fails, and a callable that reads its text in
// whichever language is current when it runs, so one entry serves every language.
struct Key {
    std::string name;
    std::function<std::string()> text;
};

// Every key of the footer, update, menu, error, COV, control, plotter, detail, trend, schedule,
// alarm and export texts; formatted keys with sample arguments.
const std::vector<Key>& catalogue() {
    // Built on first call and kept for the process; function-local static initialization runs once
    // even with concurrent callers, and plain text functions convert to std::function while
    // formatted keys are wrapped in lambdas.
    static const std::vector<Key> keys{
        {"Footer.logOptions", L10n::Footer::logOptions},
        {"Footer.autoscrollToggle", L10n::Footer::autoscrollToggle},
        {"Footer.timestampsToggle", L10n::Footer::timestampsToggle},
        {"Footer.showRawToggle", L10n::Footer::showRawToggle},
        {"Footer.saveButton", L10n::Footer::saveButton},
        {"Footer.saveHelp", L10n::Footer::saveHelp},
        {"Footer.clearButton", L10n::Footer::clearButton},
        {"Footer.clearHelp", L10n::Footer::clearHelp},
        {"Footer.logButton", L10n::Footer::logButton},
        {"Footer.logToggle", L10n::Footer::logToggle},
        {"Footer.showLogToggle", L10n::Footer::showLogToggle},
        {"Footer.logOptionsHelp", L10n::Footer::logOptionsHelp},
        {"Footer.communicationLog", L10n::Footer::communicationLog},
        {"Updates.checkForUpdatesButton", L10n::Updates::checkForUpdatesButton},
        {"Updates.checkAutomaticallyToggle", L10n::Updates::checkAutomaticallyToggle},
        {"Updates.availableTitle", [] { return L10n::Updates::availableTitle("x"); }},
        {"Updates.availableText", [] { return L10n::Updates::availableText("x"); }},
        {"Updates.downloadButton", L10n::Updates::downloadButton},
        {"Updates.whatsNewButton", L10n::Updates::whatsNewButton},
        {"Updates.laterButton", L10n::Updates::laterButton},
        {"Updates.skipVersionButton", L10n::Updates::skipVersionButton},
        {"Updates.upToDateTitle", L10n::Updates::upToDateTitle},
        {"Updates.upToDateText", [] { return L10n::Updates::upToDateText("x"); }},
        {"Updates.cantCheckTitle", L10n::Updates::cantCheckTitle},
        {"Updates.cantCheckText", [] { return L10n::Updates::cantCheckText("x"); }},
        {"Menu.saveLogButton", L10n::Menu::saveLogButton},
        {"Menu.clearLogButton", L10n::Menu::clearLogButton},
        {"Errors.alertTitle", L10n::Errors::alertTitle},
        {"Errors.okButton", L10n::Errors::okButton},
        {"Errors.saveFailed", [] { return L10n::Errors::saveFailed("x"); }},
        {"COV.title", L10n::COV::title},
        {"COV.toggleHelp", L10n::COV::toggleHelp},
        {"COV.subscribedHelp", L10n::COV::subscribedHelp},
        {"COV.subscribeButton", L10n::COV::subscribeButton},
        {"COV.unsubscribeButton", L10n::COV::unsubscribeButton},
        {"COV.subscribeFailed", [] { return L10n::COV::subscribeFailed("x", "x"); }},
        {"Control.title", L10n::Control::title},
        {"Control.menuHelp", L10n::Control::menuHelp},
        {"Control.password", L10n::Control::password},
        {"Control.noPasswordPrompt", L10n::Control::noPasswordPrompt},
        {"Control.passwordNote", L10n::Control::passwordNote},
        {"Control.disableCommunicationButton", L10n::Control::disableCommunicationButton},
        {"Control.disableInitiationButton", L10n::Control::disableInitiationButton},
        {"Control.enableCommunicationButton", L10n::Control::enableCommunicationButton},
        {"Control.restartWarmButton", L10n::Control::restartWarmButton},
        {"Control.restartColdButton", L10n::Control::restartColdButton},
        {"Control.confirmDisableTitle", [] { return L10n::Control::confirmDisableTitle("x"); }},
        {"Control.disableText", [] { return L10n::Control::disableText(7); }},
        {"Control.disableInitiationText", [] { return L10n::Control::disableInitiationText(7); }},
        {"Control.confirmRestartTitle", [] { return L10n::Control::confirmRestartTitle("x"); }},
        {"Control.restartText", L10n::Control::restartText},
        {"Control.disableButton", L10n::Control::disableButton},
        {"Control.restartButton", L10n::Control::restartButton},
        {"Control.cancelButton", L10n::Control::cancelButton},
        {"Control.refused", [] { return L10n::Control::refused("x", "x"); }},
        {"Control.passwordWrong", L10n::Control::passwordWrong},
        {"Control.joined", [] { return L10n::Control::joined("x", "x"); }},
        {"Plotter.plotterToggle", L10n::Plotter::plotterToggle},
        {"Plotter.plotterHelp", L10n::Plotter::plotterHelp},
        {"Plotter.valueNumber", [] { return L10n::Plotter::valueNumber(7); }},
        {"Plotter.points", L10n::Plotter::points},
        {"Plotter.options", L10n::Plotter::options},
        {"Plotter.optionsHelp", L10n::Plotter::optionsHelp},
        {"Plotter.statisticsToggle", L10n::Plotter::statisticsToggle},
        {"Plotter.statisticsHelp", L10n::Plotter::statisticsHelp},
        {"Plotter.min", L10n::Plotter::min},
        {"Plotter.max", L10n::Plotter::max},
        {"Plotter.avg", L10n::Plotter::avg},
        {"Plotter.layout", L10n::Plotter::layout},
        {"Plotter.layoutName", [] { return L10n::Plotter::layoutName("stacked"); }},
        {"Plotter.layoutNote", L10n::Plotter::layoutNote},
        {"Plotter.enlargeHelp", L10n::Plotter::enlargeHelp},
        {"Plotter.closeHelp", L10n::Plotter::closeHelp},
        {"Plotter.previousHelp", L10n::Plotter::previousHelp},
        {"Plotter.nextHelp", L10n::Plotter::nextHelp},
        {"Plotter.flatLinesNote", L10n::Plotter::flatLinesNote},
        {"Plotter.smoothLinesToggle", L10n::Plotter::smoothLinesToggle},
        {"Plotter.smoothLinesHelp", L10n::Plotter::smoothLinesHelp},
        {"Plotter.pauseButton", L10n::Plotter::pauseButton},
        {"Plotter.resumeButton", L10n::Plotter::resumeButton},
        {"Plotter.clearGraphButton", L10n::Plotter::clearGraphButton},
        {"Plotter.emptyTitle", L10n::Plotter::emptyTitle},
        {"Plotter.emptyText", L10n::Plotter::emptyText},
        {"Plotter.legendHelp", L10n::Plotter::legendHelp},
        {"Plotter.paused", L10n::Plotter::paused},
        {"Plotter.showInGraphButton", L10n::Plotter::showInGraphButton},
        {"Plotter.removeFromGraphButton", L10n::Plotter::removeFromGraphButton},
        {"Plotter.showInGraphHelp", L10n::Plotter::showInGraphHelp},
        {"Plotter.shownInGraphHelp", L10n::Plotter::shownInGraphHelp},
        {"Plotter.graphFull", L10n::Plotter::graphFull},
        {"Detail.trendTab", L10n::Detail::trendTab},
        {"Detail.scheduleTab", L10n::Detail::scheduleTab},
        {"Detail.timeColumn", L10n::Detail::timeColumn},
        {"Trend.last", [] { return L10n::Trend::last(7); }},
        {"Trend.limitHelp", L10n::Trend::limitHelp},
        {"Trend.recordCount", [] { return L10n::Trend::recordCount(7); }},
        {"Trend.noRecords", L10n::Trend::noRecords},
        {"Trend.csvButton", L10n::Trend::csvButton},
        {"Trend.csvHelp", L10n::Trend::csvHelp},
        {"Schedule.noWeeklySchedule", L10n::Schedule::noWeeklySchedule},
        {"Schedule.noSwitchingTimes", L10n::Schedule::noSwitchingTimes},
        {"Schedule.weeklyScheduleNote", L10n::Schedule::weeklyScheduleNote},
        {"Schedule.weekday", [] { return L10n::Schedule::weekday(3); }},
        {"Alarms.title", L10n::Alarms::title},
        {"Alarms.alarmsButton", L10n::Alarms::alarmsButton},
        {"Alarms.showAlarmsHelp", L10n::Alarms::showAlarmsHelp},
        {"Alarms.noAlarms", L10n::Alarms::noAlarms},
        {"Alarms.fallbackNote", L10n::Alarms::fallbackNote},
        {"Alarms.unacknowledged", L10n::Alarms::unacknowledged},
        {"Alarms.acknowledged", L10n::Alarms::acknowledged},
        {"Alarms.rowHelp", L10n::Alarms::rowHelp},
        {"Alarms.eventCount", [] { return L10n::Alarms::eventCount(7); }},
        {"Export.exportObjectsButton", L10n::Export::exportObjectsButton},
        {"Export.csvLabel", L10n::Export::csvLabel},
        {"Export.exportObjectsHelp", L10n::Export::exportObjectsHelp},
        {"Export.exportTrendButton", L10n::Export::exportTrendButton},
    };
    // Callers get a reference to the one static vector; no entry is built again.
    return keys;
}

// Byte-wise suffix test. The size check comes first so the subtraction cannot wrap: text "OK" with
// tail "(Ctrl+S)" gives false without comparing. A multi-byte UTF-8 tail such as the ellipsis
// matches as its whole byte sequence.
bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Every key in every language must give a non-empty text; formatted keys are checked with their
// sample arguments only.
TEST(TextCatalogueTest, EveryKeyHasTextInEveryLanguage) {
    // Fixes the list length, so adding or removing a catalogue entry also needs this count
    // changed.
    EXPECT_EQ(catalogue().size(), 116u);
    for (const auto& key : catalogue()) {
        for (Language l : allLanguages) {
            // Each call switches the language only for its own evaluation, so the loop order does
            // not matter.
            const auto text = inLanguage(l, key.text);
            EXPECT_FALSE(text.empty()) << key.name << " in " << rawValue(l);
            // Every placeholder is filled.
            EXPECT_EQ(text.find('{'), std::string::npos) << key.name << " in " << rawValue(l);
            // The closing brace is checked on its own, catching a stray "}" even when no opening
            // brace is present.
            EXPECT_EQ(text.find('}'), std::string::npos) << key.name << " in " << rawValue(l);
        }
    }
}

TEST(TextCatalogueTest, NoMacWordingInAnyLanguage) {
    // Shortcuts are written with Ctrl+ and Shift+; no text names the Mac, its disk images or
    // particular spreadsheet programs.
    const std::vector<std::string> banned{
        "⌘",       "⇧",      "⌥",    "Mac",          "DMG",         "Excel",
        "Numbers", "Finder", "Apps", "Applications", "Aplicaciones"};
    // Runs every key in every language against every banned string, so one text can report several
    // failures.
    for (const auto& key : catalogue()) {
        for (Language l : allLanguages) {
            const auto text = inLanguage(l, key.text);
            // Plain find: case-sensitive and matching inside longer words as well, so "Apps" is
            // also caught within a longer word and "mac" in lower case is not.
            for (const auto& word : banned) {
                EXPECT_EQ(text.find(word), std::string::npos)
                    << key.name << " in " << rawValue(l) << " holds " << word;
            }
        }
    }
}

// Each help text must end with its shortcut in parentheses, written the same in every language, so
// translations may not spell out the key names.
TEST(TextCatalogueTest, ShortcutsAreTheSameInEveryLanguage) {
    const std::vector<std::pair<std::function<std::string()>, std::string>> cases{
        {L10n::Footer::saveHelp, "(Ctrl+S)"},
        {L10n::Footer::clearHelp, "(Ctrl+K)"},
        {L10n::Plotter::plotterHelp, "(Ctrl+Shift+L)"},
        {L10n::Export::exportObjectsHelp, "(Ctrl+Shift+E)"},
    };
    // text is a plain text function stored as std::function; endsWith treats the parentheses as
    // part of the tail, so a trailing full stop after them fails.
    for (const auto& [text, shortcut] : cases) {
        for (Language l : allLanguages) {
            EXPECT_TRUE(endsWith(inLanguage(l, text), shortcut))
                << shortcut << " in " << rawValue(l);
        }
    }
}

// English is the reference: a key whose English text ends in the ellipsis must end in it in every
// language, and one whose English text does not must not.
TEST(TextCatalogueTest, CommandsThatAskFurtherEndInAnEllipsisInEveryLanguage) {
    for (const auto& key : catalogue()) {
        // The English reading is taken once per key and compared with every language.
        const bool english = endsWith(inLanguage(Language::en, key.text), "…");
        for (Language l : allLanguages) {
            // English itself is included in the loop and trivially agrees.
            EXPECT_EQ(endsWith(inLanguage(l, key.text), "…"), english)
                << key.name << " in " << rawValue(l);
        }
    }
}

// These texts stay untranslated; the last case also fixes how joined combines its two arguments,
// with " · " between them.
TEST(TextCatalogueTest, LanguageFreeTextsAreTheSameEverywhere) {
    for (Language l : allLanguages) {
        EXPECT_EQ(inLanguage(l, L10n::Errors::okButton), "OK");
        EXPECT_EQ(inLanguage(l, L10n::COV::title), "COV");
        // "CSV…" ends in the one-character ellipsis, so this button also counts as a command that
        // asks further in the ellipsis test.
        EXPECT_EQ(inLanguage(l, L10n::Trend::csvButton), "CSV…");
        EXPECT_EQ(inLanguage(l, L10n::Export::csvLabel), "CSV");
        // The arguments are inserted as given, with only the separator between them.
        EXPECT_EQ(inLanguage(l, [] { return L10n::Control::joined("AHU-3", "ready"); }),
                  "AHU-3 · ready");
    }
}

}  // namespace
}  // namespace delver
