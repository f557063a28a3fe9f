/*
 * Returns the help window's texts. Each one is picked from five wordings in the order English,
 * Dutch, German, French, Spanish; the title and the menu item reuse the window title.
 */
#include "localization/L10nHelp.h"

#include "localization/L10nCore.h"

namespace delver::L10n::Help {

std::string windowTitle() {
    return pick("BACnet Delver Help", "BACnet Delver-help", "BACnet Delver-Hilfe",
                "Aide de BACnet Delver", "Ayuda de BACnet Delver");
}

// Delegates to windowTitle(), so editing that one function renames the window, this title and
// menuItem() together.
std::string title() {
    return windowTitle();
}

std::string searchPrompt() {
    return pick("Search help", "Zoeken in help", "Hilfe durchsuchen", "Rechercher dans l'aide",
                "Buscar en la ayuda");
}

std::string noTopicsFound() {
    return pick("No topics found", "Geen onderwerpen gevonden", "Keine Themen gefunden",
                "Aucun sujet trouvé", "No se han encontrado temas");
}

std::string tipLabel() {
    return pick("Tip", "Tip", "Tipp", "Astuce", "Consejo");
}

std::string menuItem() {
    return windowTitle();
}

}  // namespace delver::L10n::Help
