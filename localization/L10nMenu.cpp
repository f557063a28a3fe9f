/*
 * Returns the menu bar's titles and its menu-only commands. Each title carries an "&" mnemonic
 * chosen per language.
 */
#include "localization/L10nMenu.h"

#include "localization/L10nCore.h"

namespace delver::L10n::Menu {

std::string saveLogButton() {
    return pick("Save Log…", "Log opslaan…", "Protokoll sichern…", "Enregistrer le journal…",
                "Guardar registro…");
}

std::string clearLogButton() {
    return pick("Clear Log", "Log wissen", "Protokoll löschen", "Effacer le journal",
                "Borrar registro");
}

// In every language the File title's mnemonic is the first letter of its word.
std::string fileMenu() {
    return pick("&File", "&Bestand", "&Datei", "&Fichier", "&Archivo");
}

std::string delverMenu() {
    // German files under "&Datei".
    return pick("&Delver", "&Delver", "D&elver", "&Delver", "&Delver");
}

// Spanish puts the mnemonic on "u" because "A" already belongs to "&Archivo".
std::string helpMenu() {
    return pick("&Help", "&Help", "&Hilfe", "&Aide", "Ay&uda");
}

std::string quitCommand() {
    return pick("Quit", "Afsluiten", "Beenden", "Quitter", "Salir");
}

}  // namespace delver::L10n::Menu
