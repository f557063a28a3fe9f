// The help search: what a query lists and what stays selected afterwards.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTranslator>
#include <algorithm>

#include "localization/HelpTopics.h"
#include "tests/ui/help/SampleTopics.h"
#include "ui/help/HelpSearch.h"
#include "ui/help/HelpSymbols.h"
#include "ui/shell/QtTranslations.h"

namespace delver::ui {
namespace {

using helptest::sampleTopics;

// Maps the indices that filteredHelpTopics returns back to topic ids, in the order returned, so
// each case can compare readable ids and not positions.
std::vector<std::string> idsFor(const std::vector<HelpTopic>& topics, const QString& query) {
    std::vector<std::string> ids;
    for (std::size_t i : filteredHelpTopics(topics, query)) {
        ids.push_back(topics[i].id);
    }
    return ids;
}

// Each query must list exactly these ids, in topic order. Titles and texts from paragraphs,
// tables, bullets, tips and captions are searched; ids, symbols and image names are not. So
// "shortcuts" finds its topic through the title, but "getting-started" finds nothing.
TEST(HelpSearchTest, QueriesListTheTopicsWhoseTextsHoldThemInOrder) {
    const std::vector<HelpTopic> topics = sampleTopics();
    const std::vector<std::string> all{"getting-started", "writing", "shortcuts"};
    struct Case {
        const char* query;
        std::vector<std::string> ids;
    };
    const std::vector<Case> cases{
        {"", all},
        {"   ", all},
        {" \t ", all},
        {"\n", {}},  // line breaks are not trimmed away
        {"  start\t", {"getting-started"}},
        {"START", {"getting-started"}},
        {"start", {"getting-started"}},
        {"values", {"writing"}},
        {"refresh the SELECTED", {"shortcuts"}},  // a table value
        {"relinquish", {"writing"}},              // a bullet item
        {"anywhere", {"shortcuts"}},              // a tip
        {"main window at", {"getting-started"}},  // a screenshot caption
        {"e", all},
        {"shortcuts", {"shortcuts"}},  // the title, not only the id
        {"getting-started", {}},       // an id
        {"play.circle", {}},           // a symbol
        {"overview-picture", {}},      // an image name
        {"zebra", {}},
    };
    // The query is streamed so that a failing case names itself among the others.
    for (const Case& c : cases) {
        EXPECT_EQ(idsFor(topics, QString::fromUtf8(c.query)), c.ids) << "query: " << c.query;
    }
}

// Only spaces and tabs are trimmed from both ends, and inner blanks stay: " \t a b \t " gives "a
// b". A newline is not trimmed, so "\na\n" comes back unchanged. An all-blank query gives an empty
// string.
TEST(HelpSearchTest, OnlyBlanksAndTabsAreTrimmed) {
    EXPECT_EQ(trimmedHelpQuery(QStringLiteral(" \t a b \t ")), QStringLiteral("a b"));
    EXPECT_EQ(trimmedHelpQuery(QStringLiteral("\na\n")), QStringLiteral("\na\n"));
    EXPECT_EQ(trimmedHelpQuery(QStringLiteral("  ")), QString());
}

// The rule: the selection stays if nothing is listed, if the query is blank or cleared, or if the
// topic is still listed. Otherwise the first listed topic is selected. For example, "F1" lists
// only shortcuts, so "writing" moves to "shortcuts". A selected id that matches no topic counts as
// filtered out.
TEST(HelpSearchTest, SelectionFollowsTheRuleAfterEachChange) {
    const std::vector<HelpTopic> topics = sampleTopics();
    using Id = std::optional<std::string>;
    struct Case {
        Id before;
        const char* query;
        Id after;
    };
    const std::vector<Case> cases{
        {"writing", "zebra", "writing"},         // nothing listed: nothing changes
        {std::nullopt, "zebra", std::nullopt},   // nothing listed, nothing selected
        {"writing", "   ", "writing"},           // blanks list all; the selection stays
        {"writing", "", "writing"},              // cleared: the selection stays
        {"writing", "e", "writing"},             // still listed
        {"writing", "F1", "shortcuts"},          // filtered out: the first match
        {std::nullopt, "e", "getting-started"},  // nothing selected: the first listed
        {std::nullopt, "", "getting-started"},   // cleared while nothing is selected
        {"gone-topic", "refresh", "shortcuts"},  // a selection matching no topic
    };
    for (const Case& c : cases) {
        EXPECT_EQ(selectionAfterSearch(topics, c.before, QString::fromUtf8(c.query)), c.after)
            << "query: " << c.query << " before: " << c.before.value_or("(none)");
    }
}

// With no topics, nothing is listed, and any query leaves nothing selected.
TEST(HelpSearchTest, NoTopicsListNothingAndSelectNothing) {
    EXPECT_TRUE(filteredHelpTopics({}, QString()).empty());
    EXPECT_EQ(selectionAfterSearch({}, std::nullopt, QStringLiteral("a")), std::nullopt);
}

TEST(HelpSearchTest, ShortcutsAreFoundByTheNamesTheTopicsShow) {
    // With Qt's German translation the help shows Strg+Umschalt+L, never Ctrl+Shift+L.
    QTranslator* qt = installQtTranslation(Language::de);
    ASSERT_NE(qt, nullptr) << "Qt's German translation is not installed";
    const std::vector<HelpTopic> topics = helpTopics(Language::de);
    const std::vector<std::size_t> shown = filteredHelpTopics(topics, "strg+umschalt+l");
    const std::vector<std::size_t> raw = filteredHelpTopics(topics, "Ctrl+Shift+L");
    // The translator is removed and freed before any ASSERT can return early, so it cannot stay
    // installed for later tests.
    QCoreApplication::removeTranslator(qt);
    delete qt;
    EXPECT_FALSE(shown.empty());
    EXPECT_TRUE(raw.empty());
    // The position of "shortcuts" in topics is the index that filteredHelpTopics must report among
    // the matches.
    const auto shortcuts = std::find_if(topics.begin(), topics.end(), [](const HelpTopic& topic) {
        return topic.id == "shortcuts";
    });
    ASSERT_NE(shortcuts, topics.end());
    EXPECT_NE(
        std::find(shown.begin(), shown.end(), static_cast<std::size_t>(shortcuts - topics.begin())),
        shown.end());
}

TEST(HelpSymbolsTest, EveryTopicsSymbolHasAnIconOfItsOwnAndUnknownNamesTheQuestionMark) {
    struct Case {
        const char* symbol;
        IconName icon;
    };
    // Symbol names map to icons by exact match. A different case, an extra suffix or an empty name
    // falls back to the question mark.
    for (const Case& c :
         {Case{"play.circle", IconName::play}, Case{"chart.xyaxis.line", IconName::chart},
          Case{"point.3.connected.trianglepath.dotted", IconName::network},
          Case{"text.alignleft", IconName::log}, Case{"", IconName::questionmark},
          Case{"PLAY.CIRCLE", IconName::questionmark},
          Case{"play.circle.fill", IconName::questionmark}}) {
        EXPECT_EQ(helpTopicIconName(c.symbol), c.icon) << c.symbol;
    }
    // Every topic in every language must use a symbol that has its own icon.
    for (Language language : allLanguages) {
        for (const HelpTopic& topic : helpTopics(language)) {
            EXPECT_NE(helpTopicIconName(topic.symbol), IconName::questionmark) << topic.symbol;
        }
    }
}

}  // namespace
}  // namespace delver::ui
