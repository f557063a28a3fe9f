/*
 * Checks the language helpers: `preferredLanguage` picks one `Language` from a list of locale
 * identifiers, and `languageFromRawValue` and `rawValue` convert in both directions. `L10n::fill`
 * and `L10n::number` put arguments into text.
 */
#include <gtest/gtest.h>

#include "localization/L10nCore.h"
#include "localization/Language.h"

namespace delver {
namespace {

struct RuleCase {
    std::vector<std::string> identifiers;
    Language expected;
};

TEST(LanguageRuleTest, FirstSupportedLanguageWins) {
    // {"pt-BR", "es-MX"} gives es because pt is skipped and es is the first supported one.
    // {"pt-BR", "ja-JP"}, the empty list and "zz" fall back to en. "nl_NL" shows that an
    // underscore separates the region as well.
    const std::vector<RuleCase> cases{
        {{"de-CH", "en-US"}, Language::de}, {{"pt-BR", "es-MX"}, Language::es},
        {{"pt-BR", "ja-JP"}, Language::en}, {{}, Language::en},
        {{"fr-CA"}, Language::fr},          {{"nl-BE", "de-DE"}, Language::nl},
        {{"nl_NL"}, Language::nl},          {{"zz"}, Language::en},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(preferredLanguage(c.identifiers), c.expected)
            << (c.identifiers.empty() ? std::string("<empty>") : c.identifiers.front());
    }
}

TEST(LanguageTest, RawValues) {
    EXPECT_EQ(languageFromRawValue("fr"), Language::fr);
    // Only exact lower-case codes count, so "EN", a regional "fr-FR" and "" give no language.
    EXPECT_FALSE(languageFromRawValue("EN"));
    EXPECT_FALSE(languageFromRawValue("fr-FR"));
    EXPECT_FALSE(languageFromRawValue(""));
    // Every language must survive the round trip through its raw value.
    for (Language l : allLanguages) {
        EXPECT_EQ(languageFromRawValue(rawValue(l)), l);
    }
}

TEST(L10nFillTest, FillsInOnePass) {
    // Each {n} takes the n-th argument, so {2} here becomes "what", the second one.
    EXPECT_EQ(L10n::fill("{2} lezen mislukt: {1}", {"reason", "what"}),
              "what lezen mislukt: reason");
    // An argument that looks like a placeholder stays as it is.
    EXPECT_EQ(L10n::fill("{1} and {2}", {"{2}", "x"}), "{2} and x");
    EXPECT_EQ(L10n::number(-2), "-2");
    EXPECT_EQ(L10n::number(47808), "47808");
}

}  // namespace
}  // namespace delver
