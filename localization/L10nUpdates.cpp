#include "localization/L10nUpdates.h"

#include "localization/L10nCore.h"

namespace delver::L10n::Updates {

std::string checkForUpdatesButton() {
    return pick("Check for Updates…", "Zoek naar updates…", "Nach Updates suchen …",
                "Rechercher les mises à jour…", "Buscar actualizaciones…");
}

std::string checkAutomaticallyToggle() {
    return pick("Check for Updates Automatically", "Automatisch naar updates zoeken",
                "Automatisch nach Updates suchen", "Rechercher les mises à jour automatiquement",
                "Buscar actualizaciones automáticamente");
}

std::string availableTitle(std::string_view version) {
    return fill(pick("BACnet Delver {1} is available", "BACnet Delver {1} is beschikbaar",
                     "BACnet Delver {1} ist verfügbar", "BACnet Delver {1} est disponible",
                     "BACnet Delver {1} está disponible"),
                {version});
}

// Packages differ between systems, so the text asks for the same way of installing as before.
std::string availableText(std::string_view currentVersion) {
    return fill(
        pick("You have version {1}. Download the new version and install it the same way as this "
             "one to replace the old one.",
             "Je hebt versie {1}. Download de nieuwe versie en installeer die op dezelfde manier "
             "als deze om de oude te vervangen.",
             "Sie haben Version {1}. Laden Sie die neue Version herunter und installieren Sie sie "
             "auf dieselbe Weise wie diese, um die alte zu ersetzen.",
             "Vous avez la version {1}. Téléchargez la nouvelle version et installez-la de la même "
             "manière que celle-ci pour remplacer l'ancienne.",
             "Tiene la versión {1}. Descargue la nueva versión e instálela del mismo modo que esta "
             "para sustituir la anterior."),
        {currentVersion});
}

std::string downloadButton() {
    return pick("Download", "Downloaden", "Herunterladen", "Télécharger", "Descargar");
}

std::string whatsNewButton() {
    return pick("What's New", "Wat is er nieuw", "Neuigkeiten", "Nouveautés", "Novedades");
}

std::string laterButton() {
    return pick("Later", "Later", "Später", "Plus tard", "Más tarde");
}

std::string skipVersionButton() {
    return pick("Skip This Version", "Deze versie overslaan", "Diese Version überspringen",
                "Ignorer cette version", "Omitir esta versión");
}

std::string upToDateTitle() {
    return pick("You're up to date", "Je bent up-to-date", "Sie sind auf dem neuesten Stand",
                "Vous êtes à jour", "Está al día");
}

std::string upToDateText(std::string_view version) {
    return fill(
        pick("BACnet Delver {1} is the latest version.", "BACnet Delver {1} is de nieuwste versie.",
             "BACnet Delver {1} ist die neueste Version.",
             "BACnet Delver {1} est la dernière version.",
             "BACnet Delver {1} es la versión más reciente."),
        {version});
}

std::string cantCheckTitle() {
    return pick("Can't Check for Updates", "Kan niet naar updates zoeken",
                "Suche nach Updates nicht möglich", "Impossible de rechercher les mises à jour",
                "No se pueden buscar actualizaciones");
}

std::string cantCheckText(std::string_view reason) {
    return fill(
        pick("The website could not be reached: {1}", "De website kon niet worden bereikt: {1}",
             "Die Website war nicht erreichbar: {1}", "Le site web est inaccessible : {1}",
             "No se ha podido acceder al sitio web: {1}"),
        {reason});
}

}  // namespace delver::L10n::Updates
