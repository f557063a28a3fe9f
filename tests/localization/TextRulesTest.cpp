// Rules every text of the catalogue keeps, in every language.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <utility>

#include "localization/L10n.h"
#include "localization/Shortcuts.h"
#include "tests/localization/TextCatalog.h"

namespace delver {
namespace {

using L10n::ScopedLanguage;

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

TEST(TextRulesTest, EveryKeyHasATextInEveryLanguageWithEachArgumentOnce) {
    const auto texts = test::catalogTexts();
    EXPECT_EQ(texts.size(), 108u);  // 100 keys, the count text twice, each failure case
    for (const auto& entry : texts) {
        for (Language language : allLanguages) {
            const ScopedLanguage scope(language);
            const std::string text = entry.text();
            const std::string where = entry.key + " in " + std::string(rawValue(language));
            EXPECT_FALSE(text.empty()) << where;
            for (const auto& argument : entry.arguments) {
                EXPECT_EQ(occurrences(text, argument), 1u) << where << ": " << text;
            }
            // No placeholder left unfilled.
            EXPECT_EQ(text.find_first_of("{}"), std::string::npos) << where << ": " << text;
            EXPECT_EQ(text.find("  "), std::string::npos) << where << ": " << text;
            EXPECT_EQ(text, std::string(text.c_str())) << where;  // no embedded NUL
        }
    }
}

TEST(TextRulesTest, TextsAreTranslatedUnlessTheWordIsTheSame) {
    // Translations that rightly equal the English word.
    const std::set<std::pair<std::string, Language>> sameAsEnglish{
        {"Help.tipLabel", Language::nl},
        {"Header.startButton", Language::nl},
        {"Header.stopButton", Language::nl},
        {"Objects.typeColumn", Language::nl},
        {"Objects.typeColumn", Language::fr},
        {"Objects.nameColumn", Language::de},
        {"Objects.statusColumn", Language::nl},
        {"Objects.statusColumn", Language::de},
        {"Objects.descriptionColumn", Language::fr},
        {"Devices.objectCount(1)", Language::nl},
    };
    for (const auto& entry : test::catalogTexts()) {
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
            const bool same = entry.text() == english;
            const bool expectedSame =
                entry.sameInEveryLanguage || sameAsEnglish.count({entry.key, language}) > 0;
            EXPECT_EQ(same, expectedSame) << entry.key << " in " << rawValue(language);
        }
    }
}

TEST(TextRulesTest, NoOtherPlatformsWording) {
    const std::regex foreign("⌘|⇧|⌥|\\bMac\\b|System Settings|Privacy|Excel|Numbers");
    for (const auto& entry : test::catalogTexts()) {
        for (Language language : allLanguages) {
            const ScopedLanguage scope(language);
            const std::string text = entry.text();
            EXPECT_FALSE(std::regex_search(text, foreign))
                << entry.key << " in " << rawValue(language) << ": " << text;
        }
    }
}

TEST(TextRulesTest, FrenchPutsABlankBeforeColonsAndQuestionMarks) {
    const ScopedLanguage scope(Language::fr);
    for (const auto& entry : test::catalogTexts()) {
        const std::string text = entry.text();
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            // A colon inside "192.168.1.20:47809" is no punctuation.
            const bool punctuation = c == '?' || c == '!' || c == ';' ||
                                     (c == ':' && (i + 1 == text.size() || text[i + 1] == ' '));
            if (punctuation) {
                EXPECT_TRUE(i > 0 && text[i - 1] == ' ') << entry.key << ": " << text;
            }
        }
    }
}

TEST(TextRulesTest, SpanishOpensEveryQuestion) {
    const ScopedLanguage scope(Language::es);
    for (const auto& entry : test::catalogTexts()) {
        const std::string text = entry.text();
        EXPECT_EQ(occurrences(text, "¿"), occurrences(text, "?")) << entry.key << ": " << text;
        EXPECT_EQ(occurrences(text, "¡"), occurrences(text, "!")) << entry.key << ": " << text;
    }
}

TEST(TextRulesTest, TooltipsQuoteTheShortcutTable) {
    using namespace L10n;
    const std::vector<std::pair<std::string (*)(), std::string_view>> cases{
        {Header::startHelp, Shortcuts::startStop},
        {Header::stopHelp, Shortcuts::startStop},
        {Properties::startFirstHelp, Shortcuts::startStop},
        {Notice::readyText, Shortcuts::startStop},
        {Toolbar::findDevicesHelp, Shortcuts::findDevices},
        {Toolbar::refreshHelp, Shortcuts::refreshValues},
        {Log::showLogHelp, Shortcuts::toggleLog},
    };
    for (Language language : allLanguages) {
        const ScopedLanguage scope(language);
        for (const auto& [text, keys] : cases) {
            EXPECT_NE(text().find("(" + std::string(keys) + ")"), std::string::npos)
                << text() << " in " << rawValue(language);
        }
    }
}

TEST(TextRulesTest, TextsNameTheButtonsAsTheButtonsSayIt) {
    using namespace L10n;
    for (Language language : allLanguages) {
        const ScopedLanguage scope(language);
        // "… click Start (Ctrl+R)" names the Start button of the same language.
        EXPECT_NE(Notice::readyText().find(" " + Header::startButton() + " ("), std::string::npos)
            << rawValue(language);
    }
}

}  // namespace
}  // namespace delver
