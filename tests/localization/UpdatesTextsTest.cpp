/*
 * Checks the texts of the update check: button labels, dialog titles and the reasons shown when a
 * check fails. Most rows go through expectWordings, with five wordings where every language is
 * fixed and one where only English is. The remaining tests call inLanguage directly. They search
 * the available text in each language for the version and for words it must not contain. They also
 * show that versions and reasons are inserted exactly as given, even when empty or shaped like a
 * placeholder.
 */
#include <gtest/gtest.h>

#include "localization/L10nUpdates.h"
#include "tests/localization/TextTesting.h"

namespace delver {
namespace {

using namespace test;

// Version, reason and status arguments land inside each sentence unchanged. The product name stays
// "BACnet Delver" in every language. French puts a space before the colon ("inaccessible : timed
// out"). badStatusReason(503) prints the status code as a plain number everywhere.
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
        {"badStatusReason",
         [] { return L10n::Updates::badStatusReason(503); },
         {"The server answered with status 503 instead of the update document.",
          "De server antwoordde met status 503 in plaats van het update-document.",
          "Der Server antwortete mit Status 503 statt mit dem Update-Dokument.",
          "Le serveur a répondu avec le statut 503 au lieu du document de mise à jour.",
          "El servidor respondió con el estado 503 en lugar del documento de actualización."}},
        {"notAFeedReason",
         L10n::Updates::notAFeedReason,
         {"The server's answer is not an update document.",
          "Het antwoord van de server is geen update-document.",
          "Die Antwort des Servers ist kein Update-Dokument.",
          "La réponse du serveur n'est pas un document de mise à jour.",
          "La respuesta del servidor no es un documento de actualización."}},
        {"tooLongReason",
         L10n::Updates::tooLongReason,
         {"The server's answer is longer than an update document may be.",
          "Het antwoord van de server is langer dan een update-document mag zijn.",
          "Die Antwort des Servers ist länger, als ein Update-Dokument sein darf.",
          "La réponse du serveur est plus longue qu'un document de mise à jour ne peut l'être.",
          "La respuesta del servidor es más larga de lo que puede ser un documento de "
          "actualización."}},
        {"notHttpsReason",
         L10n::Updates::notHttpsReason,
         {"The server redirected the request to an address that is not HTTPS.",
          "De server stuurde het verzoek door naar een adres dat geen HTTPS is.",
          "Der Server hat die Anfrage an eine Adresse umgeleitet, die kein HTTPS ist.",
          "Le serveur a redirigé la requête vers une adresse qui n'est pas en HTTPS.",
          "El servidor redirigió la petición a una dirección que no es HTTPS."}},
        {"noAddressReason",
         L10n::Updates::noAddressReason,
         {"This build of the program has no update address.",
          "Deze uitgave van het programma heeft geen update-adres.",
          "Diese Ausgabe des Programms hat keine Update-Adresse.",
          "Cette version du programme n'a pas d'adresse de mise à jour.",
          "Esta versión del programa no tiene dirección de actualización."}},
    });
}

// Only the English wording of these keys is fixed. The other languages are checked neither here
// nor in AvailableTextNamesNoDiskImageInAnyLanguage, apart from the substrings searched there.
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

// In every language the text must contain the version and must not contain the substrings DMG,
// Appl or Programme. std::string::find is case-sensitive, so only those exact spellings are ruled
// out. A lowercase "programme" would not make the test fail.
TEST(UpdatesTextsTest, AvailableTextNamesNoDiskImageInAnyLanguage) {
    for (Language l : allLanguages) {
        const auto text = inLanguage(l, [] { return L10n::Updates::availableText("3.0.1"); });
        // rawValue(l) tags each failed expectation with the language whose text was searched, so a
        // failure names the language at fault.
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
    // An empty version leaves the blanks on both sides of it, so the German title has two spaces
    // between "Delver" and "ist".
    EXPECT_EQ(inLanguage(Language::de, [] { return L10n::Updates::availableTitle(""); }),
              "BACnet Delver  ist verfügbar");
}

}  // namespace
}  // namespace delver
