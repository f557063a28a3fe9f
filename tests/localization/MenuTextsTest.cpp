// The menu bar's own titles and the Quit command, as the desktop's programs word them.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "localization/L10nMenu.h"
#include "tests/localization/TextTesting.h"

namespace delver {
namespace {

using namespace test;

TEST(MenuTextsTest, FiveLanguageWordings) {
    expectWordings({
        {"fileMenu", L10n::Menu::fileMenu, {"&File", "&Bestand", "&Datei", "&Fichier", "&Archivo"}},
        {"helpMenu", L10n::Menu::helpMenu, {"&Help", "&Help", "&Hilfe", "&Aide", "Ay&uda"}},
        {"quitCommand",
         L10n::Menu::quitCommand,
         {"Quit", "Afsluiten", "Beenden", "Quitter", "Salir"}},
    });
}

TEST(MenuTextsTest, EachMenuTitleHasOneMnemonicOnALetter) {
    for (Language language : allLanguages) {
        for (auto* title : {L10n::Menu::fileMenu, L10n::Menu::helpMenu}) {
            const std::string text = inLanguage(language, title);
            const auto at = text.find('&');
            ASSERT_NE(at, std::string::npos) << text;
            EXPECT_EQ(text.find('&', at + 1), std::string::npos) << text;
            ASSERT_LT(at + 1, text.size()) << text;
            EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(text[at + 1]))) << text;
        }
        // A command's shortcut is Ctrl+Q; its title carries no mnemonic.
        EXPECT_EQ(inLanguage(language, L10n::Menu::quitCommand).find('&'), std::string::npos);
    }
}

}  // namespace
}  // namespace delver
