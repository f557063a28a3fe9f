// Rules that every footer, update, menu, error, COV, control, plotter, detail, trend, schedule,
// alarm and export text keeps, in every language.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "localization/L10n.h"
#include "localization/Shortcuts.h"
#include "tests/localization/TextCatalog.h"

namespace delver {
namespace {

using L10n::ScopedLanguage;
using test::CatalogText;

// Wraps a text that takes no arguments, so the list of arguments to find stays empty. The fourth
// field, set to true only for texts that read the same in every language, is left out.
CatalogText fixed(std::string key, std::string (*text)()) {
    return {std::move(key), text, {}};
}

// Every key of these namespaces; value-picked keys once per kind of value, formatted keys with
// arguments that must each appear exactly once.
std::vector<CatalogText> paneTexts() {
    using namespace L10n;
    // Formatted keys get placeholder-like strings such as <device>, or five-digit numbers such as
    // 90009. This lets the rules test find each argument once. A translation that grouped 90017
    // into "90.017" would fail that search. Value-picked keys appear once per value the code
    // chooses between: layoutName for its three raw values, weekday for 0 and 6, and recordCount
    // and eventCount for 1 and for a larger count.
    return {
        fixed("Footer.logOptions", Footer::logOptions),
        fixed("Footer.autoscrollToggle", Footer::autoscrollToggle),
        fixed("Footer.timestampsToggle", Footer::timestampsToggle),
        fixed("Footer.showRawToggle", Footer::showRawToggle),
        fixed("Footer.saveButton", Footer::saveButton),
        fixed("Footer.saveHelp", Footer::saveHelp),
        fixed("Footer.clearButton", Footer::clearButton),
        fixed("Footer.clearHelp", Footer::clearHelp),
        fixed("Footer.logButton", Footer::logButton),
        fixed("Footer.logToggle", Footer::logToggle),
        fixed("Footer.showLogToggle", Footer::showLogToggle),
        fixed("Footer.logOptionsHelp", Footer::logOptionsHelp),
        fixed("Footer.communicationLog", Footer::communicationLog),
        fixed("Updates.checkForUpdatesButton", Updates::checkForUpdatesButton),
        fixed("Updates.checkAutomaticallyToggle", Updates::checkAutomaticallyToggle),
        {"Updates.availableTitle",
         [] { return Updates::availableTitle("<version>"); },
         {"<version>"}},
        {"Updates.availableText",
         [] { return Updates::availableText("<currentVersion>"); },
         {"<currentVersion>"}},
        fixed("Updates.downloadButton", Updates::downloadButton),
        fixed("Updates.whatsNewButton", Updates::whatsNewButton),
        fixed("Updates.laterButton", Updates::laterButton),
        fixed("Updates.skipVersionButton", Updates::skipVersionButton),
        fixed("Updates.upToDateTitle", Updates::upToDateTitle),
        {"Updates.upToDateText", [] { return Updates::upToDateText("<version>"); }, {"<version>"}},
        fixed("Updates.cantCheckTitle", Updates::cantCheckTitle),
        {"Updates.cantCheckText", [] { return Updates::cantCheckText("<reason>"); }, {"<reason>"}},
        fixed("Menu.saveLogButton", Menu::saveLogButton),
        fixed("Menu.clearLogButton", Menu::clearLogButton),
        fixed("Errors.alertTitle", Errors::alertTitle),
        {"Errors.okButton", Errors::okButton, {}, true},
        {"Errors.saveFailed", [] { return Errors::saveFailed("<reason>"); }, {"<reason>"}},
        {"COV.title", COV::title, {}, true},
        fixed("COV.toggleHelp", COV::toggleHelp),
        fixed("COV.subscribedHelp", COV::subscribedHelp),
        fixed("COV.subscribeButton", COV::subscribeButton),
        fixed("COV.unsubscribeButton", COV::unsubscribeButton),
        {"COV.subscribeFailed",
         [] { return COV::subscribeFailed("<what>", "<reason>"); },
         {"<what>", "<reason>"}},
        fixed("Control.title", Control::title),
        fixed("Control.menuHelp", Control::menuHelp),
        fixed("Control.password", Control::password),
        fixed("Control.noPasswordPrompt", Control::noPasswordPrompt),
        fixed("Control.passwordNote", Control::passwordNote),
        fixed("Control.disableCommunicationButton", Control::disableCommunicationButton),
        fixed("Control.disableInitiationButton", Control::disableInitiationButton),
        fixed("Control.enableCommunicationButton", Control::enableCommunicationButton),
        fixed("Control.restartWarmButton", Control::restartWarmButton),
        fixed("Control.restartColdButton", Control::restartColdButton),
        {"Control.confirmDisableTitle",
         [] { return Control::confirmDisableTitle("<device>"); },
         {"<device>"}},
        {"Control.disableText", [] { return Control::disableText(90009); }, {"90009"}},
        {"Control.disableInitiationText",
         [] { return Control::disableInitiationText(90010); },
         {"90010"}},
        {"Control.confirmRestartTitle",
         [] { return Control::confirmRestartTitle("<device>"); },
         {"<device>"}},
        fixed("Control.restartText", Control::restartText),
        fixed("Control.disableButton", Control::disableButton),
        fixed("Control.restartButton", Control::restartButton),
        fixed("Control.cancelButton", Control::cancelButton),
        {"Control.refused",
         [] { return Control::refused("<device>", "<reason>"); },
         {"<device>", "<reason>"}},
        fixed("Control.passwordWrong", Control::passwordWrong),
        {"Control.joined",
         [] { return Control::joined("<first>", "<second>"); },
         {"<first>", "<second>"},
         true},
        fixed("Plotter.plotterToggle", Plotter::plotterToggle),
        fixed("Plotter.plotterHelp", Plotter::plotterHelp),
        {"Plotter.valueNumber", [] { return Plotter::valueNumber(90016); }, {"90016"}},
        fixed("Plotter.points", Plotter::points),
        fixed("Plotter.options", Plotter::options),
        fixed("Plotter.optionsHelp", Plotter::optionsHelp),
        fixed("Plotter.statisticsToggle", Plotter::statisticsToggle),
        fixed("Plotter.statisticsHelp", Plotter::statisticsHelp),
        fixed("Plotter.min", Plotter::min),
        fixed("Plotter.max", Plotter::max),
        fixed("Plotter.avg", Plotter::avg),
        fixed("Plotter.layout", Plotter::layout),
        {"Plotter.layoutName(stacked)", [] { return Plotter::layoutName("stacked"); }, {}},
        {"Plotter.layoutName(cards)", [] { return Plotter::layoutName("cards"); }, {}},
        {"Plotter.layoutName(shared)", [] { return Plotter::layoutName("shared"); }, {}},
        fixed("Plotter.layoutNote", Plotter::layoutNote),
        fixed("Plotter.enlargeHelp", Plotter::enlargeHelp),
        fixed("Plotter.closeHelp", Plotter::closeHelp),
        fixed("Plotter.previousHelp", Plotter::previousHelp),
        fixed("Plotter.nextHelp", Plotter::nextHelp),
        fixed("Plotter.flatLinesNote", Plotter::flatLinesNote),
        fixed("Plotter.smoothLinesToggle", Plotter::smoothLinesToggle),
        fixed("Plotter.smoothLinesHelp", Plotter::smoothLinesHelp),
        fixed("Plotter.pauseButton", Plotter::pauseButton),
        fixed("Plotter.resumeButton", Plotter::resumeButton),
        fixed("Plotter.clearGraphButton", Plotter::clearGraphButton),
        fixed("Plotter.emptyTitle", Plotter::emptyTitle),
        fixed("Plotter.emptyText", Plotter::emptyText),
        fixed("Plotter.legendHelp", Plotter::legendHelp),
        fixed("Plotter.paused", Plotter::paused),
        fixed("Plotter.showInGraphButton", Plotter::showInGraphButton),
        fixed("Plotter.removeFromGraphButton", Plotter::removeFromGraphButton),
        fixed("Plotter.showInGraphHelp", Plotter::showInGraphHelp),
        fixed("Plotter.shownInGraphHelp", Plotter::shownInGraphHelp),
        fixed("Plotter.graphFull", Plotter::graphFull),
        fixed("Detail.trendTab", Detail::trendTab),
        fixed("Detail.scheduleTab", Detail::scheduleTab),
        fixed("Detail.timeColumn", Detail::timeColumn),
        {"Trend.last", [] { return Trend::last(90017); }, {"90017"}},
        fixed("Trend.limitHelp", Trend::limitHelp),
        {"Trend.recordCount(1)", [] { return Trend::recordCount(1); }, {}},
        {"Trend.recordCount(n)", [] { return Trend::recordCount(90017); }, {"90017"}},
        fixed("Trend.noRecords", Trend::noRecords),
        {"Trend.csvButton", Trend::csvButton, {}, true},
        fixed("Trend.csvHelp", Trend::csvHelp),
        fixed("Schedule.noWeeklySchedule", Schedule::noWeeklySchedule),
        fixed("Schedule.noSwitchingTimes", Schedule::noSwitchingTimes),
        fixed("Schedule.weeklyScheduleNote", Schedule::weeklyScheduleNote),
        {"Schedule.weekday(0)", [] { return Schedule::weekday(0); }, {}},
        {"Schedule.weekday(6)", [] { return Schedule::weekday(6); }, {}},
        fixed("Alarms.title", Alarms::title),
        fixed("Alarms.alarmsButton", Alarms::alarmsButton),
        fixed("Alarms.showAlarmsHelp", Alarms::showAlarmsHelp),
        fixed("Alarms.noAlarms", Alarms::noAlarms),
        fixed("Alarms.fallbackNote", Alarms::fallbackNote),
        fixed("Alarms.unacknowledged", Alarms::unacknowledged),
        fixed("Alarms.acknowledged", Alarms::acknowledged),
        fixed("Alarms.rowHelp", Alarms::rowHelp),
        {"Alarms.eventCount(1)", [] { return Alarms::eventCount(1); }, {}},
        {"Alarms.eventCount(n)", [] { return Alarms::eventCount(90017); }, {"90017"}},
        fixed("Export.exportObjectsButton", Export::exportObjectsButton),
        {"Export.csvLabel", Export::csvLabel, {}, true},
        fixed("Export.exportObjectsHelp", Export::exportObjectsHelp),
        fixed("Export.exportTrendButton", Export::exportTrendButton),
    };
}

// Counts overlapping matches, because the search restarts one byte after each hit rather than
// after the whole part. For example, "aa" is found twice in "aaa". The parts searched for are
// multi-byte strings as well, such as "¿".
std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

bool endsWith(const std::string& text, const std::string& tail) {
    // The size check comes first because text.size() - tail.size() would wrap around for a text
    // shorter than its tail.
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(PaneTextRulesTest, EveryKeyHasATextInEveryLanguageWithEachArgumentOnce) {
    const auto texts = paneTexts();
    // 116 keys give 121 entries: layoutName adds two extra, and recordCount, eventCount and
    // weekday add one each. A new key must raise this count.
    EXPECT_EQ(texts.size(), 121u);  // 116 keys; counts, layouts and weekdays more than once
    for (const auto& entry : texts) {
        for (Language language : allLanguages) {
            // Each entry is read once per language, inside that language's scope.
            const ScopedLanguage scope(language);
            const std::string text = entry.text();
            const std::string where = entry.key + " in " + std::string(rawValue(language));
            EXPECT_FALSE(text.empty()) << where;
            for (const auto& argument : entry.arguments) {
                // A translation that drops an argument or repeats it fails here.
                EXPECT_EQ(occurrences(text, argument), 1u) << where << ": " << text;
            }
            // A leftover {1}, or any stray brace, means a placeholder was not filled.
            EXPECT_EQ(text.find_first_of("{}"), std::string::npos) << where << ": " << text;
            // Two blanks in a row usually mean a word or argument is missing between them.
            EXPECT_EQ(text.find("  "), std::string::npos) << where << ": " << text;
            // The copy built from c_str() stops at the first NUL byte, so it differs from the text
            // only if the text holds an embedded '\0'.
            EXPECT_EQ(text, std::string(text.c_str())) << where;
        }
    }
}

TEST(PaneTextRulesTest, TextsAreTranslatedUnlessTheWordIsTheSame) {
    // Each pair here is a key whose text in that language matches the English word.
    const std::set<std::pair<std::string, Language>> sameAsEnglish{
        {"Footer.logButton", Language::nl},      {"Footer.logToggle", Language::nl},
        {"Updates.laterButton", Language::nl},   {"Plotter.plotterToggle", Language::nl},
        {"Plotter.plotterToggle", Language::de}, {"Plotter.points", Language::fr},
        {"Plotter.pauseButton", Language::fr},   {"Plotter.min", Language::de},
        {"Plotter.max", Language::de},           {"Detail.trendTab", Language::nl},
        {"Detail.trendTab", Language::de},       {"Trend.recordCount(1)", Language::nl},
        {"Trend.recordCount(n)", Language::nl},
    };
    // The English reading is taken once per entry. Its scope closes with the inner block, before
    // the other languages open theirs.
    for (const auto& entry : paneTexts()) {
        std::string english;
        {
            const ScopedLanguage scope(Language::en);
            english = entry.text();
        }
        for (Language language : allLanguages) {
            if (language == Language::en) {
                continue;
            }
            const ScopedLanguage scope(language);
            // The check runs both ways. An unlisted text equal to English fails, and so does a
            // listed or sameInEveryLanguage text that differs from English. The list must
            // therefore follow the translations.
            const bool expectedSame =
                entry.sameInEveryLanguage || sameAsEnglish.count({entry.key, language}) > 0;
            // English is skipped because it would trivially equal itself.
            EXPECT_EQ(entry.text() == english, expectedSame)
                << entry.key << " in " << rawValue(language);
        }
    }
}

// The regex sees UTF-8 bytes, so the symbol alternatives match as their byte sequences. \b keeps
// Mac and Apps from matching inside longer words.
TEST(PaneTextRulesTest, NoOtherPlatformsWording) {
    // Shortcuts are written Ctrl+ and Shift+; no text names the Mac, its disk images and
    // application folder, or particular spreadsheet programs.
    const std::regex foreign(
        "⌘|⇧|⌥|\\bMac\\b|DMG|Finder|Applications|Aplicaciones|\\bApps\\b|„Programme“|Excel|"
        "Numbers");
    for (const auto& entry : paneTexts()) {
        for (Language language : allLanguages) {
            const ScopedLanguage scope(language);
            const std::string text = entry.text();
            // regex_search finds a match anywhere in the text, not only in the whole text.
            EXPECT_FALSE(std::regex_search(text, foreign))
                << entry.key << " in " << rawValue(language) << ": " << text;
        }
    }
}

// ?, ! and ; always need a plain blank before them. A colon counts only when a blank or the end of
// the text follows it, so a time like 12:30 is not checked. "Messages non affichés : 1" passes. A
// non-breaking space before the colon would fail, because only the byte ' ' is accepted.
TEST(PaneTextRulesTest, FrenchPutsABlankBeforeColonsAndQuestionMarks) {
    const ScopedLanguage scope(Language::fr);
    for (const auto& entry : paneTexts()) {
        const std::string text = entry.text();
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            const bool punctuation = c == '?' || c == '!' || c == ';' ||
                                     (c == ':' && (i + 1 == text.size() || text[i + 1] == ' '));
            if (punctuation) {
                // i > 0 is tested first, so punctuation at the very start fails instead of reading
                // before the string.
                EXPECT_TRUE(i > 0 && text[i - 1] == ' ') << entry.key << ": " << text;
            }
        }
    }
}

// Only the counts are compared, not where the marks sit. A question needs both its ¿ and its ?,
// and an exclamation needs both its ¡ and its !.
TEST(PaneTextRulesTest, SpanishOpensEveryQuestion) {
    const ScopedLanguage scope(Language::es);
    for (const auto& entry : paneTexts()) {
        const std::string text = entry.text();
        EXPECT_EQ(occurrences(text, "¿"), occurrences(text, "?")) << entry.key << ": " << text;
        EXPECT_EQ(occurrences(text, "¡"), occurrences(text, "!")) << entry.key << ": " << text;
    }
}

TEST(PaneTextRulesTest, TooltipsQuoteTheShortcutTable) {
    using namespace L10n;
    // The expected keys come from the Shortcuts table, so changing a shortcut there changes what
    // each tooltip must end with. For example, plotterHelp in English ends with "(Ctrl+Shift+L)".
    const std::vector<std::pair<std::string (*)(), std::string_view>> cases{
        {Footer::saveHelp, Shortcuts::saveLog},
        {Footer::clearHelp, Shortcuts::clearLog},
        {Plotter::plotterHelp, Shortcuts::togglePlotter},
        {Export::exportObjectsHelp, Shortcuts::exportObjects},
    };
    for (Language language : allLanguages) {
        const ScopedLanguage scope(language);
        for (const auto& [text, keys] : cases) {
            // text() is called again in the failure message to show the wording that did not
            // match.
            EXPECT_TRUE(endsWith(text(), "(" + std::string(keys) + ")"))
                << text() << " in " << rawValue(language);
        }
    }
}

// English decides, per key, whether the text ends in the ellipsis character "…". Every language
// must agree with it. Three dots "..." are not the ellipsis character and do not count.
TEST(PaneTextRulesTest, CommandsThatAskFurtherEndInAnEllipsisInEveryLanguage) {
    for (const auto& entry : paneTexts()) {
        bool english = false;
        {
            const ScopedLanguage scope(Language::en);
            // The English scope closes with this block. The loop then checks English against
            // itself along with the others.
            english = endsWith(entry.text(), "…");
        }
        for (Language language : allLanguages) {
            const ScopedLanguage scope(language);
            EXPECT_EQ(endsWith(entry.text(), "…"), english)
                << entry.key << " in " << rawValue(language);
        }
    }
}

TEST(PaneTextRulesTest, TextsNameTheCommandsAsTheCommandsSayIt) {
    using namespace L10n;
    // find needs the exact wording, so a different case or inflection of the command's name in the
    // sentence fails.
    for (Language language : allLanguages) {
        const ScopedLanguage scope(language);
        const auto where = rawValue(language);
        // The confirmation points to the menu item that switches communication on again.
        EXPECT_NE(Control::disableText(5).find(Control::enableCommunicationButton()),
                  std::string::npos)
            << where;
        // The layout caption names the three layouts as the picker does.
        for (const char* raw : {"shared", "stacked", "cards"}) {
            // In English the note reads "One chart: … Stacked: … Cards: …", matching the three
            // layoutName results.
            EXPECT_NE(Plotter::layoutNote().find(Plotter::layoutName(raw)), std::string::npos)
                << raw << " in " << where;
        }
    }
}

}  // namespace
}  // namespace delver
