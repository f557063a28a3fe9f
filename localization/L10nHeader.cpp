/*
 * Texts for the header bar: the application name, the UDP port field and its help, the start and
 * stop commands, and the settings help. The start and stop help texts both insert the same
 * Shortcuts::startStop value.
 */
#include "localization/L10nHeader.h"

#include "localization/L10nCore.h"
#include "localization/Shortcuts.h"

namespace delver::L10n::Header {

// A fixed literal with no pick(), so the name never changes with the language.
std::string appName() {
    return "BACnet Delver";
}

std::string udpPort() {
    return pick("UDP port", "UDP-poort", "UDP-Port", "Port UDP", "Puerto UDP");
}

// Every translation keeps the digits and the BAC0 and BACF spellings unchanged, since the text
// tells the user to type them.
std::string portHelp() {
    return pick(
        "BACnet/IP uses UDP port 47808 by default, also written BAC0. Type a number or BAC0 to "
        "BACF, or pick from the menu.",
        "BACnet/IP gebruikt standaard UDP-poort 47808, ook geschreven als BAC0. Typ een nummer of "
        "BAC0 tot en met BACF, of kies uit het menu.",
        "BACnet/IP verwendet standardmäßig UDP-Port 47808, auch BAC0 geschrieben. Geben Sie eine "
        "Zahl oder BAC0 bis BACF ein oder wählen Sie aus dem Menü.",
        "BACnet/IP utilise par défaut le port UDP 47808, aussi noté BAC0. Saisissez un nombre ou "
        "BAC0 à BACF, ou choisissez dans le menu.",
        "BACnet/IP usa por defecto el puerto UDP 47808, también escrito BAC0. Escriba un número o "
        "de BAC0 a BACF, o elija uno del menú.");
}

// States the accepted range only in words; this function checks no port. If the range accepted by
// the port field changes, all five strings must change with it.
std::string invalidPortHelp() {
    return pick("Invalid port (1–65535 or BAC0–BACF)", "Ongeldige poort (1–65535 of BAC0–BACF)",
                "Ungültiger Port (1–65535 oder BAC0–BACF)",
                "Port non valide (1–65535 ou BAC0–BACF)", "Puerto no válido (1–65535 o BAC0–BACF)");
}

std::string startButton() {
    return pick("Start", "Start", "Starten", "Démarrer", "Iniciar");
}

std::string stopButton() {
    return pick("Stop", "Stop", "Stoppen", "Arrêter", "Detener");
}

// startHelp() and stopHelp() both put Shortcuts::startStop into {1}, so they show one and the same
// shortcut.
std::string startHelp() {
    return fill(pick("Open the UDP port and look for devices ({1})",
                     "Open de UDP-poort en zoek naar apparaten ({1})",
                     "Den UDP-Port öffnen und nach Geräten suchen ({1})",
                     "Ouvrir le port UDP et rechercher les appareils ({1})",
                     "Abrir el puerto UDP y buscar dispositivos ({1})"),
                {Shortcuts::startStop});
}

std::string stopHelp() {
    return fill(
        pick("Close the UDP port ({1})", "Sluit de UDP-poort ({1})", "Den UDP-Port schließen ({1})",
             "Fermer le port UDP ({1})", "Cerrar el puerto UDP ({1})"),
        {Shortcuts::startStop});
}

std::string settingsHelp() {
    return pick("Timeout, retries, search range and refresh",
                "Time-out, herhalingen, zoekbereik en verversen",
                "Zeitlimit, Wiederholungen, Suchbereich und Aktualisierung",
                "Délai, nouvelles tentatives, plage de recherche et actualisation",
                "Tiempo de espera, reintentos, rango de búsqueda y actualización");
}

// A plain pick() with no shortcut inserted, unlike startHelp() and stopHelp().
std::string stopToChangeHelp() {
    return pick("Stop the delver to change this", "Stop BACnet Delver om dit te wijzigen",
                "Stoppen Sie BACnet Delver, um dies zu ändern",
                "Arrêtez BACnet Delver pour modifier ceci",
                "Detenga BACnet Delver para cambiar esto");
}

}  // namespace delver::L10n::Header
