#include <gtest/gtest.h>

#include "localization/L10nUpdates.h"
#include "tests/localization/TextTesting.h"

namespace delver {
namespace {

using namespace test;

TEST(UpdatesTextsTest, FiveLanguageWordings) {
    expectWordings({
        {"checkForUpdatesButton",
         L10n::Updates::checkForUpdatesButton,
         // Only German has a blank before the ellipsis.
         {"Check for Updates…", "Zoek naar updates…", "Nach Updates suchen …",
          "Rechercher les mises à jour…", "Buscar actualizaciones…"}},
        {"availableTitle",
         [] { return L10n::Updates::availableTitle("2.1"); },
         {"BACnet Delver 2.1 is available", "BACnet Delver 2.1 is beschikbaar",
          "BACnet Delver 2.1 ist verfügbar", "BACnet Delver 2.1 est disponible",
          "BACnet Delver 2.1 está disponible"}},
        {"upToDateText",
         [] { return L10n::Updates::upToDateText("1.4.2"); },
         {"BACnet Delver 1.4.2 is the latest version.",
          "BACnet Delver 1.4.2 is de nieuwste versie.",
          "BACnet Delver 1.4.2 ist die neueste Version.",
          "BACnet Delver 1.4.2 est la dernière version.",
          "BACnet Delver 1.4.2 es la versión más reciente."}},
        {"cantCheckText",
         [] { return L10n::Updates::cantCheckText("timed out"); },
         {"The website could not be reached: timed out",
          "De website kon niet worden bereikt: timed out",
          "Die Website war nicht erreichbar: timed out", "Le site web est inaccessible : timed out",
          "No se ha podido acceder al sitio web: timed out"}},
    });
}

TEST(UpdatesTextsTest, EnglishWordings) {
    // The apostrophes are the plain U+0027.
    expectWordings({
        {"checkAutomaticallyToggle",
         L10n::Updates::checkAutomaticallyToggle,
         {"Check for Updates Automatically"}},
        {"downloadButton", L10n::Updates::downloadButton, {"Download"}},
        {"whatsNewButton", L10n::Updates::whatsNewButton, {"What's New"}},
        {"laterButton", L10n::Updates::laterButton, {"Later"}},
        {"skipVersionButton", L10n::Updates::skipVersionButton, {"Skip This Version"}},
        {"upToDateTitle", L10n::Updates::upToDateTitle, {"You're up to date"}},
        {"cantCheckTitle", L10n::Updates::cantCheckTitle, {"Can't Check for Updates"}},
        {"availableText",
         [] { return L10n::Updates::availableText("1.0"); },
         {"You have version 1.0. Download the new version and install it the same way as this one "
          "to replace the old one."}},
    });
}

TEST(UpdatesTextsTest, AvailableTextNamesNoDiskImageInAnyLanguage) {
    for (Language l : allLanguages) {
        const auto text = inLanguage(l, [] { return L10n::Updates::availableText("3.0.1"); });
        EXPECT_NE(text.find("3.0.1"), std::string::npos) << rawValue(l);
        EXPECT_EQ(text.find("DMG"), std::string::npos) << rawValue(l);
        EXPECT_EQ(text.find("Appl"), std::string::npos) << rawValue(l);
        EXPECT_EQ(text.find("Programme"), std::string::npos) << rawValue(l);
    }
}

TEST(UpdatesTextsTest, VersionAndReasonAreInsertedUnchanged) {
    // A reason that looks like a placeholder stays as it is; an empty one leaves the colon.
    EXPECT_EQ(inLanguage(Language::fr, [] { return L10n::Updates::cantCheckText("{1}"); }),
              "Le site web est inaccessible : {1}");
    EXPECT_EQ(inLanguage(Language::en, [] { return L10n::Updates::cantCheckText(""); }),
              "The website could not be reached: ");
    EXPECT_EQ(inLanguage(Language::de, [] { return L10n::Updates::availableTitle(""); }),
              "BACnet Delver  ist verfügbar");
}

}  // namespace
}  // namespace delver
