/*
 * Checks that every bold span in the help, in every language, is the title of a control as the
 * interface shows it in that language. Titles are gathered per language with a trailing ellipsis
 * removed and the cold restart cut down to its part from the opening parenthesis; each topic's
 * search text is then scanned for bold spans.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "localization/HelpTopics.h"
#include "localization/L10n.h"

namespace delver {
namespace {

// Removes one trailing ellipsis, compared byte for byte; the size check keeps the offset from
// wrapping for texts shorter than the ellipsis, such as an empty one.
std::string withoutEllipsis(std::string text) {
    const std::string ellipsis = "…";
    if (text.size() >= ellipsis.size() &&
        text.compare(text.size() - ellipsis.size(), ellipsis.size(), ellipsis) == 0) {
        text.erase(text.size() - ellipsis.size());
    }
    return text;
}

// The titles of the controls that the help names, as the interface shows them.
std::set<std::string> controlNames() {
    std::set<std::string> names{
        L10n::Header::startButton(),
        L10n::Header::stopButton(),
        L10n::Properties::writeButton(),
        L10n::Properties::releaseButton(),
        L10n::Plotter::showInGraphButton(),
        L10n::Plotter::plotterToggle(),
        L10n::Settings::refreshInterval(),
        L10n::Detail::trendTab(),
        L10n::Detail::scheduleTab(),
        L10n::Trend::csvButton(),
        L10n::Alarms::alarmsButton(),
        L10n::Objects::statusColumn(),
        L10n::Footer::logToggle(),
        L10n::Toolbar::askAddressButton(),
        withoutEllipsis(L10n::Control::disableCommunicationButton()),
        withoutEllipsis(L10n::Control::disableInitiationButton()),
        withoutEllipsis(L10n::Control::restartWarmButton()),
        L10n::Updates::checkAutomaticallyToggle(),
        "COV",
        "8",  // the priority of manual operation
    };
    // The cold restart is named by its difference from the warm one: "(Cold)".
    const std::string cold = withoutEllipsis(L10n::Control::restartColdButton());
    // The title must contain '(' or substr gets npos and throws std::out_of_range; a title such as
    // "Restart (Cold)" gives "(Cold)".
    names.insert(cold.substr(cold.find('(')));
    return names;
}

TEST(HelpControlNamesTest, BoldNamesAreTheControlsAsTheInterfaceShowsThem) {
    // Group 1 is the text between two double asterisks, at least one character and no asterisk:
    // "**Start**" gives "Start".
    const std::regex bold("\\*\\*([^*]+)\\*\\*");
    for (Language language : allLanguages) {
        // Made before controlNames runs, so the names come in the language whose help is read.
        const L10n::ScopedLanguage scoped(language);
        const auto names = controlNames();
        std::size_t found = 0;
        for (const auto& topic : helpTopics(language)) {
            const std::string text = topic.searchText();
            for (auto it = std::sregex_iterator(text.begin(), text.end(), bold);
                 it != std::sregex_iterator(); ++it) {
                ++found;
                EXPECT_TRUE(names.count((*it)[1].str()))
                    << rawValue(language) << " " << topic.id << ": " << (*it)[1].str();
            }
        }
        // At least 20 bold spans per language, so a regex or help text that finds none cannot pass
        // without checking anything.
        EXPECT_GE(found, 20u) << rawValue(language);
    }
}

}  // namespace
}  // namespace delver
