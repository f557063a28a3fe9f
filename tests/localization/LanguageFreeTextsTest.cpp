// Runs as its own process (see CMakeLists.txt) where DELVER_LANGUAGE_FREE_CHECK is set and the
// system's preference can still change: the texts that are the same in every language must
// not fix the language of the process.
#include <gtest/gtest.h>

#include <cstdlib>

#include "localization/L10nCore.h"
#include "localization/Language.h"
#include "tests/localization/TextCatalog.h"

namespace delver {
namespace {

TEST(LanguageFreeTextsTest, ReadingThemLeavesTheLanguageOpen) {
    if (std::getenv("DELVER_LANGUAGE_FREE_CHECK") == nullptr) {
        GTEST_SKIP() << "runs only in its own process with DELVER_LANGUAGE_FREE_CHECK set";
    }
    std::size_t read = 0;
    for (const auto& entry : test::catalogTexts()) {
        if (entry.sameInEveryLanguage) {
            EXPECT_FALSE(entry.text().empty()) << entry.key;  // with no language override
            ++read;
        }
    }
    EXPECT_EQ(read, 11u);
    ::setenv("LANGUAGE", "de", 1);
    if (systemPreferredLanguage() != Language::de) {
        GTEST_SKIP() << "Qt keeps its first reading of the environment here";
    }
    // Had any of them read the language, it would have been fixed to English already.
    EXPECT_EQ(L10n::language(), Language::de);
}

}  // namespace
}  // namespace delver
