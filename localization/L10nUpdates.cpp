/*
 * Returns the update check's texts: two menu entries, the titles, messages and buttons of its
 * alerts, and the wordings of failure reasons. Each is picked from five wordings in Language
 * order; those that take a version, reason or status hand it to fill for the {1} marker.
 * cantCheckText accepts any reason as plain text, so one of the reason functions below fits its
 * marker as well as a message from the network library.
 */
#include "localization/L10nUpdates.h"

#include "localization/L10nCore.h"

namespace delver::L10n::Updates {

// The menu command ends in an ellipsis while the toggle does not; the German wording puts a space
// before it, as German typography does.
std::string checkForUpdatesButton() {
    return pick("Check for Updates…", "Zoek naar updates…", "Nach Updates suchen …",
                "Rechercher les mises à jour…", "Buscar actualizaciones…");
}

std::string checkAutomaticallyToggle() {
    return pick("Check for Updates Automatically", "Automatisch naar updates zoeken",
                "Automatisch nach Updates suchen", "Rechercher les mises à jour automatiquement",
                "Buscar actualizaciones automáticamente");
}

// The product name stays the same in every wording; only the version passed in varies, and it is
// put in as given without any formatting.
std::string availableTitle(std::string_view version) {
    return fill(pick("BACnet Delver {1} is available", "BACnet Delver {1} is beschikbaar",
                     "BACnet Delver {1} ist verfügbar", "BACnet Delver {1} est disponible",
                     "BACnet Delver {1} está disponible"),
                {version});
}

// Packages differ between systems, so the text asks for the same way of installing as before.
std::string availableText(std::string_view currentVersion) {
    // The text calls this version the one the user has, while availableTitle names the new one, so
    // the alert shows both.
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

// Uses the same version marker as availableTitle, but here the text calls that version the latest
// one.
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

// The reason is placed after a colon as given; the French wording has a space before the colon, as
// French typography requires.
std::string cantCheckText(std::string_view reason) {
    return fill(
        pick("The website could not be reached: {1}", "De website kon niet worden bereikt: {1}",
             "Die Website war nicht erreichbar: {1}", "Le site web est inaccessible : {1}",
             "No se ha podido acceder al sitio web: {1}"),
        {reason});
}

// The status is an int and goes through number like the counts elsewhere, so a status of 404 reads
// as status 404 instead of the update document.
std::string badStatusReason(int status) {
    return fill(pick("The server answered with status {1} instead of the update document.",
                     "De server antwoordde met status {1} in plaats van het update-document.",
                     "Der Server antwortete mit Status {1} statt mit dem Update-Dokument.",
                     "Le serveur a répondu avec le statut {1} au lieu du document de mise à jour.",
                     "El servidor respondió con el estado {1} en lugar del documento de "
                     "actualización."),
                {number(status)});
}

std::string notAFeedReason() {
    return pick("The server's answer is not an update document.",
                "Het antwoord van de server is geen update-document.",
                "Die Antwort des Servers ist kein Update-Dokument.",
                "La réponse du serveur n'est pas un document de mise à jour.",
                "La respuesta del servidor no es un documento de actualización.");
}

// The wording states no size, so the length limit can change without touching these texts.
std::string tooLongReason() {
    return pick("The server's answer is longer than an update document may be.",
                "Het antwoord van de server is langer dan een update-document mag zijn.",
                "Die Antwort des Servers ist länger, als ein Update-Dokument sein darf.",
                "La réponse du serveur est plus longue qu'un document de mise à jour ne peut "
                "l'être.",
                "La respuesta del servidor es más larga de lo que puede ser un documento de "
                "actualización.");
}

std::string notHttpsReason() {
    return pick("The server redirected the request to an address that is not HTTPS.",
                "De server stuurde het verzoek door naar een adres dat geen HTTPS is.",
                "Der Server hat die Anfrage an eine Adresse umgeleitet, die kein HTTPS ist.",
                "Le serveur a redirigé la requête vers une adresse qui n'est pas en HTTPS.",
                "El servidor redirigió la petición a una dirección que no es HTTPS.");
}

// Unlike the other reasons, this one concerns the program itself rather than the server's answer.
std::string noAddressReason() {
    return pick("This build of the program has no update address.",
                "Deze uitgave van het programma heeft geen update-adres.",
                "Diese Ausgabe des Programms hat keine Update-Adresse.",
                "Cette version du programme n'a pas d'adresse de mise à jour.",
                "Esta versión del programa no tiene dirección de actualización.");
}

}  // namespace delver::L10n::Updates
