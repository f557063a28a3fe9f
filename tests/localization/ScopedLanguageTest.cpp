/*
 * Checks that a scoped language override changes which wording L10n::pick returns on the current
 * thread only, gives the outer choice back when it ends, and never changes the language
 * L10n::language reports for the process.
 */
#include <gtest/gtest.h>

#include <thread>

#include "localization/L10nCore.h"

namespace delver {
namespace {

std::string pickCode() {
    // The arguments follow language order, so the result is the raw code of the language the texts
    // are read in.
    return L10n::pick("en", "nl", "de", "fr", "es");
}

TEST(ScopedLanguageTest, OverridesTextsOnThisThreadAndNests) {
    const std::string before = pickCode();
    {
        const L10n::ScopedLanguage german(Language::de);
        EXPECT_EQ(pickCode(), "de");
        {
            const L10n::ScopedLanguage spanish(Language::es);
            EXPECT_EQ(pickCode(), "es");
        }
        EXPECT_EQ(pickCode(), "de");
        // Another thread keeps the language of the process.
        std::string other;
        std::thread([&] { other = pickCode(); }).join();
        EXPECT_EQ(other, before);
    }
    EXPECT_EQ(pickCode(), before);
    EXPECT_EQ(before, rawValue(L10n::language()));
}

TEST(ScopedLanguageTest, LeavesTheProcessLanguageAlone) {
    const Language fixed = L10n::language();
    for (Language l : allLanguages) {
        const L10n::ScopedLanguage scope(l);
        EXPECT_EQ(L10n::language(), fixed);
        EXPECT_EQ(pickCode(), rawValue(l));
    }
}

}  // namespace
}  // namespace delver
