// Runs as its own process under a chosen environment (see CMakeLists.txt), where
// DELVER_EXPECTED_LANGUAGE names the language that environment must give.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "localization/L10n.h"

namespace delver {
namespace {

// Reads the language the launching environment requires; an unset variable gives no value, and
// both tests then skip.
std::optional<Language> expectedLanguage() {
    const char* code = std::getenv("DELVER_EXPECTED_LANGUAGE");
    return code ? languageFromRawValue(code) : std::nullopt;
}

// The expected wording of L10n::State::running in each of the five languages, written out here
// rather than read through the localization code.
std::string runningIn(Language language) {
    switch (language) {
        case Language::en:
            return "Running";
        case Language::nl:
            return "Actief";
        case Language::de:
            return "Aktiv";
        case Language::fr:
            return "Actif";
        case Language::es:
            return "Activo";
    }
    // Reached only by a value outside the five enumerators; the empty string then fails the
    // comparison.
    return {};
}

TEST(SystemLanguageTest, TextsFollowTheSystemsPreferredLanguage) {
    const auto expected = expectedLanguage();
    if (!expected) {
        GTEST_SKIP() << "runs only in its own process with DELVER_EXPECTED_LANGUAGE set";
    }
    EXPECT_EQ(L10n::State::running(), runningIn(*expected));
    EXPECT_EQ(L10n::language(), *expected);
}

TEST(SystemLanguageTest, LanguageStaysFixedWhenThePreferenceChanges) {
    const auto expected = expectedLanguage();
    if (!expected) {
        GTEST_SKIP() << "runs only in its own process with DELVER_EXPECTED_LANGUAGE set";
    }
    const std::string first = L10n::State::running();
    // Picks a language other than the expected one: German, unless German is expected, then
    // French.
    const Language other = *expected == Language::de ? Language::fr : Language::de;
    ::setenv("LANGUAGE", std::string(rawValue(other)).c_str(), 1);
    // If the system reading does not follow the new LANGUAGE value, a fixed language could not be
    // told apart from an unchanged preference, so the test skips.
    if (systemPreferredLanguage() != other) {
        GTEST_SKIP() << "Qt keeps its first reading of the environment here";
    }
    // The language and texts chosen at first use stay, even though the system now prefers another
    // language.
    EXPECT_EQ(L10n::language(), *expected);
    EXPECT_EQ(L10n::State::running(), first);
}

}  // namespace
}  // namespace delver
