// Rules every text of the catalogue keeps, in every language.
#include <gtest/gtest.h>

#include <array>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "localization/L10n.h"
#include "localization/Shortcuts.h"
#include "tests/localization/TextCatalog.h"
#include "tests/localization/TextTesting.h"

namespace delver {
namespace {

using test::catalogTexts;
using test::inLanguage;

// Counts matches starting at each byte, so overlapping matches count: "aaa" holds "aa" twice. An
// empty part matches at every position from 0 to size(), giving size()+1.
std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// Byte-wise suffix test, as in the catalogue test; the size check keeps the subtraction from
// wrapping.
bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Reads every catalogue entry in every language and checks the shape of each result;
// CatalogText::in supplies the language for each reading.
TEST(TextRulesTest, EveryKeyHasATextInEveryLanguageWithEachArgumentOnce) {
    const auto texts = catalogTexts();
    // 216 keys, the two toolbar titles, the menu bar's three, the two lines of events the log
    // skipped and five reasons an update check fails; counts, layouts, weekdays and failures more
    // than once.
    std::set<std::string> keys;
    // Keys, including their "(value)" suffix, must be unique, so each value of a picking key is
    // listed once.
    for (const auto& entry : texts) {
        EXPECT_TRUE(keys.insert(entry.key).second) << entry.key << " listed twice";
    }
    std::set<std::string> baseKeys;
    for (const auto& entry : texts) {
        baseKeys.insert(entry.baseKey());
    }
    // Entries that pick by value share one base key, so the 242 entries reduce to 228 distinct
    // keys; adding a key or a value case changes these counts.
    EXPECT_EQ(baseKeys.size(), 228u);
    EXPECT_EQ(texts.size(), 242u);
    for (const auto& entry : texts) {
        for (Language language : allLanguages) {
            const std::string text = entry.in(language);
            const std::string where = entry.key + " in " + std::string(rawValue(language));
            EXPECT_FALSE(text.empty()) << where;
            for (const auto& argument : entry.arguments) {
                // Exactly once: an argument missing from a translation, or shown twice, fails;
                // arguments are distinctive so they do not occur by chance in the surrounding
                // words.
                EXPECT_EQ(occurrences(text, argument), 1u) << where << ": " << text;
            }
            // No placeholder left unfilled.
            EXPECT_EQ(text.find_first_of("{}"), std::string::npos) << where << ": " << text;
            // Two blanks in a row fail, such as a blank on both sides of an inserted argument.
            EXPECT_EQ(text.find("  "), std::string::npos) << where << ": " << text;
            // c_str() ends at the first NUL, so the copy is shorter and unequal whenever the text
            // holds one.
            EXPECT_EQ(text, std::string(text.c_str())) << where;  // no embedded NUL
        }
    }
}

// A translation equal to its English text counts as untranslated unless the entry reads no
// language or the key and language are listed below; a listed pair whose translation differs also
// fails, so the list must be kept exact.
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
        {"Footer.logButton", Language::nl},
        {"Footer.logToggle", Language::nl},
        {"Updates.laterButton", Language::nl},
        {"Menu.helpMenu", Language::nl},
        {"Plotter.plotterToggle", Language::nl},
        {"Plotter.plotterToggle", Language::de},
        {"Plotter.points", Language::fr},
        {"Plotter.pauseButton", Language::fr},
        {"Plotter.min", Language::de},
        {"Plotter.max", Language::de},
        {"Detail.trendTab", Language::nl},
        {"Detail.trendTab", Language::de},
        {"Trend.recordCount(1)", Language::nl},
        {"Trend.recordCount(n)", Language::nl},
    };
    // English is read once per entry and compared with each other language.
    for (const auto& entry : catalogTexts()) {
        const std::string english = entry.in(Language::en);
        for (Language language : allLanguages) {
            if (language == Language::en) {
                continue;
            }
            const bool expectedSame =
                entry.sameInEveryLanguage || sameAsEnglish.count({entry.key, language}) > 0;
            EXPECT_EQ(entry.in(language) == english, expectedSame)
                << entry.key << " in " << rawValue(language);
        }
    }
}

// The \b boundaries keep Mac and Apps from matching inside longer words; the other alternatives
// match anywhere, case-sensitively, under the default ECMAScript grammar.
TEST(TextRulesTest, NoOtherPlatformsWording) {
    // Shortcuts are written Ctrl+ and Shift+; no text names the Mac, its privacy settings, its
    // disk images and application folder, or particular spreadsheet programs.
    const std::regex foreign(
        "⌘|⇧|⌥|\\bMac\\b|System Settings|Privacy|DMG|Finder|Applications|Aplicaciones|\\bApps\\b|"
        "„Programme“|Excel|Numbers");
    for (const auto& entry : catalogTexts()) {
        for (Language language : allLanguages) {
            const std::string text = entry.in(language);
            EXPECT_FALSE(std::regex_search(text, foreign))
                << entry.key << " in " << rawValue(language) << ": " << text;
        }
    }
}

// Only texts whose English wording contains a term are checked, and then each of the four
// translations must contain its pattern for that term; texts without the term in English are free.
TEST(TextRulesTest, EachLanguageUsesOneWordForEachThing) {
    // Where the English text says the left term, every text of a language says that
    // language's word for it, whatever area of the window it belongs to.
    struct Term {
        std::regex english;
        // Index 0 to 3 stands for the languages after English in allLanguages.
        std::array<std::regex, 4> translated;  // nl, de, fr, es
    };
    // The German patterns are written without icase, so they must match the capitalized noun as
    // written.
    const auto icase = std::regex::icase;
    const std::vector<Term> terms{
        {std::regex("selected device"),
         {std::regex("geselecteerde apparaat"), std::regex("ausgewählten Geräts"),
          std::regex("appareil sélectionné"), std::regex("dispositivo seleccionado")}},
        {std::regex("this computer", icase),
         {std::regex("deze computer", icase), std::regex("diese[mnrs]? Computers?", icase),
          std::regex("cet ordinateur", icase), std::regex("este ordenador", icase)}},
        // "Device 12" is a device's default name, the same in every language.
        {std::regex("\\bdevices?\\b(?! [#\\d])", icase),
         {std::regex("apparaat|apparaten", icase), std::regex("Gerät"),
          std::regex("appareils?", icase), std::regex("dispositivos?", icase)}},
        {std::regex("\\bobjects?\\b", icase),
         {std::regex("object", icase), std::regex("Objekt"), std::regex("objets?", icase),
          std::regex("objetos?", icase)}},
        {std::regex("propert(y|ies)", icase),
         {std::regex("eigenschap", icase), std::regex("Eigenschaft"),
          std::regex("propriétés?", icase), std::regex("propiedad", icase)}},
        {std::regex("subscri", icase),
         {std::regex("abonne", icase), std::regex("abonn", icase), std::regex("abonn", icase),
          std::regex("suscri", icase)}},
        {std::regex("password", icase),
         {std::regex("wachtwoord", icase), std::regex("Passwort"),
          std::regex("mot de passe", icase), std::regex("contraseña", icase)}},
        {std::regex("\\brequests?\\b", icase),
         {std::regex("verzoek", icase), std::regex("Anfrage"), std::regex("requête", icase),
          std::regex("petici(o|ó)n", icase)}},
    };
    // Terms are tested on the wording with arguments replaced, so a device or object name passed
    // as an argument cannot satisfy or trigger a term.
    for (const auto& entry : catalogTexts()) {
        // The words around the arguments count, not the arguments themselves; each argument
        // reads as "#".
        const auto words = [&entry](Language language) {
            std::string text = entry.in(language);
            for (const auto& argument : entry.arguments) {
                const auto at = text.find(argument);
                if (at != std::string::npos) {
                    // Only the first occurrence is replaced, which suffices because the first test
                    // requires each argument exactly once; the "#" also keeps "device #" out of
                    // the device term through its lookahead.
                    text.replace(at, argument.size(), "#");
                }
            }
            return text;
        };
        const std::string english = words(Language::en);
        for (const auto& term : terms) {
            if (!std::regex_search(english, term.english)) {
                continue;
            }
            for (std::size_t i = 0; i < term.translated.size(); ++i) {
                // allLanguages[i + 1] skips English at index 0, matching the nl, de, fr, es order
                // of translated.
                const Language language = allLanguages[i + 1];
                const std::string text = words(language);
                EXPECT_TRUE(std::regex_search(text, term.translated[i]))
                    << entry.key << " in " << rawValue(language) << ": " << text;
            }
        }
    }
}

// Each ?, ! and ; and each colon at the end or before a blank must follow an ASCII blank; a mark
// at position 0 fails, and a no-break space, being two UTF-8 bytes, does not count as the blank.
TEST(TextRulesTest, FrenchPutsABlankBeforeColonsAndQuestionMarks) {
    for (const auto& entry : catalogTexts()) {
        const std::string text = entry.in(Language::fr);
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

// Counts only, not placement: each ? needs one ¿ and each ! one ¡ somewhere in the Spanish text,
// compared as UTF-8 byte sequences.
TEST(TextRulesTest, SpanishOpensEveryQuestion) {
    for (const auto& entry : catalogTexts()) {
        const std::string text = entry.in(Language::es);
        EXPECT_EQ(occurrences(text, "¿"), occurrences(text, "?")) << entry.key << ": " << text;
        EXPECT_EQ(occurrences(text, "¡"), occurrences(text, "!")) << entry.key << ": " << text;
    }
}

// The catalogue entries follow the same ellipsis rule as the keys of the catalogue test, with
// English as the reference.
TEST(TextRulesTest, CommandsThatAskFurtherEndInAnEllipsisInEveryLanguage) {
    for (const auto& entry : catalogTexts()) {
        const bool english = endsWith(entry.in(Language::en), "…");
        for (Language language : allLanguages) {
            EXPECT_EQ(endsWith(entry.in(language), "…"), english)
                << entry.key << " in " << rawValue(language);
        }
    }
}

// Each tooltip must contain its shortcut as the table spells it, in parentheses; atTheEnd also
// requires it to close the text, while texts such as Notice::readyText may go on after it.
TEST(TextRulesTest, TooltipsQuoteTheShortcutTable) {
    using namespace L10n;
    struct Case {
        // A plain function pointer, which inLanguage accepts through its std::function parameter.
        std::string (*text)();
        std::string_view keys;
        bool atTheEnd;
    };
    const std::vector<Case> cases{
        {Header::startHelp, Shortcuts::startStop, true},
        {Header::stopHelp, Shortcuts::startStop, true},
        {Properties::startFirstHelp, Shortcuts::startStop, false},
        {Notice::readyText, Shortcuts::startStop, false},
        {Toolbar::findDevicesHelp, Shortcuts::findDevices, true},
        {Toolbar::refreshHelp, Shortcuts::refreshValues, true},
        {Log::showLogHelp, Shortcuts::toggleLog, true},
        {Footer::saveHelp, Shortcuts::saveLog, true},
        {Footer::clearHelp, Shortcuts::clearLog, true},
        {Plotter::plotterHelp, Shortcuts::togglePlotter, true},
        {Export::exportObjectsHelp, Shortcuts::exportObjects, true},
    };
    for (Language language : allLanguages) {
        for (const auto& c : cases) {
            const std::string text = inLanguage(language, c.text);
            const std::string quoted = "(" + std::string(c.keys) + ")";
            EXPECT_NE(text.find(quoted), std::string::npos) << text;
            if (c.atTheEnd) {
                EXPECT_TRUE(endsWith(text, quoted)) << text;
            }
        }
    }
}

// Compares texts that name a control with that control's own label, all read under one scope per
// language.
TEST(TextRulesTest, TextsNameTheControlsAsTheControlsSayIt) {
    using namespace L10n;
    for (Language language : allLanguages) {
        // The scope lasts for the whole iteration, so every text and label in these checks is read
        // in the same language.
        const L10n::ScopedLanguage scope(language);
        const auto where = rawValue(language);
        // "… click Start (Ctrl+R)" names the Start button of the same language.
        EXPECT_NE(Notice::readyText().find(" " + Header::startButton() + " ("), std::string::npos)
            << where;
        // The confirmation points to the menu item that switches communication on again.
        EXPECT_NE(Control::disableText(5).find(Control::enableCommunicationButton()),
                  std::string::npos)
            << where;
        // The layout caption names the three layouts as the picker does.
        for (const char* raw : {"shared", "stacked", "cards"}) {
            // layoutName takes the raw layout identifiers; each of the three translated names must
            // occur in the caption.
            EXPECT_NE(Plotter::layoutNote().find(Plotter::layoutName(raw)), std::string::npos)
                << raw << " in " << where;
        }
    }
}

}  // namespace
}  // namespace delver
