/*
 * Returns the toolbar texts: labels, placeholders and tooltips, each picked from five wordings in
 * Language order. Two tooltips end with their keyboard shortcut, taken from Shortcuts rather than
 * written out, so the text quotes the same key text the menus bind. That key text goes in
 * unchanged, so every language shows the portable form such as Ctrl+Shift+F.
 */
#include "localization/L10nToolbar.h"

#include "localization/L10nCore.h"
#include "localization/Shortcuts.h"

namespace delver::L10n::Toolbar {

std::string findDevicesButton() {
    return pick("Find devices", "Apparaten zoeken", "Geräte suchen", "Rechercher les appareils",
                "Buscar dispositivos");
}

// Shortcuts::findDevices, here Ctrl+Shift+F, fills {1}; changing the constant there changes this
// tooltip in all five languages at once.
std::string findDevicesHelp() {
    return fill(pick("Send Who-Is to all networks of this computer ({1})",
                     "Stuur Who-Is naar alle netwerken van deze computer ({1})",
                     "Who-Is an alle Netzwerke dieses Computers senden ({1})",
                     "Envoyer Who-Is à tous les réseaux de cet ordinateur ({1})",
                     "Enviar Who-Is a todas las redes de este ordenador ({1})"),
                {Shortcuts::findDevices});
}

std::string addressPlaceholder() {
    return pick("IP address of device or router", "IP-adres van apparaat of router",
                "IP-Adresse von Gerät oder Router", "Adresse IP de l'appareil ou du routeur",
                "Dirección IP del dispositivo o router");
}

std::string askAddressButton() {
    return pick("Ask this address", "Dit adres vragen", "Diese Adresse fragen",
                "Interroger cette adresse", "Preguntar a esta dirección");
}

std::string askAddressHelp() {
    return pick(
        "Send Who-Is straight to this address: for a device on another subnet, or a BACnet router "
        "that passes the question on. Write another port as 192.168.1.20:47809.",
        "Stuur Who-Is rechtstreeks naar dit adres: voor een apparaat in een ander subnet, of een "
        "BACnet-router die de vraag doorgeeft. Schrijf een andere poort als 192.168.1.20:47809.",
        "Who-Is direkt an diese Adresse senden: für ein Gerät in einem anderen Subnetz oder einen "
        "BACnet-Router, der die Frage weitergibt. Einen anderen Port so angeben: "
        "192.168.1.20:47809.",
        "Envoyer Who-Is directement à cette adresse : pour un appareil d'un autre sous-réseau, ou "
        "un routeur BACnet qui transmet la question. Indiquer un autre port ainsi : "
        "192.168.1.20:47809.",
        "Enviar Who-Is directamente a esta dirección: para un dispositivo de otra subred o un "
        "router BACnet que transmite la pregunta. Indicar otro puerto así: 192.168.1.20:47809.");
}

// The wording names IPv4 only, in line with the address help above, whose example is a dotted IPv4
// address with an optional port.
std::string invalidAddressHelp() {
    return pick("Not a valid IPv4 address", "Geen geldig IPv4-adres", "Keine gültige IPv4-Adresse",
                "Adresse IPv4 non valide", "No es una dirección IPv4 válida");
}

std::string refreshButton() {
    return pick("Refresh", "Verversen", "Aktualisieren", "Actualiser", "Actualizar");
}

// Quotes Shortcuts::refreshValues, Ctrl+Shift+R, which differs from startStop's Ctrl+R only by
// Shift.
std::string refreshHelp() {
    return fill(pick("Read the values of the selected device again now ({1})",
                     "Lees de waarden van het geselecteerde apparaat nu opnieuw ({1})",
                     "Die Werte des ausgewählten Geräts jetzt erneut lesen ({1})",
                     "Relire maintenant les valeurs de l'appareil sélectionné ({1})",
                     "Volver a leer ahora los valores del dispositivo seleccionado ({1})"),
                {Shortcuts::refreshValues});
}

std::string filterPlaceholder() {
    return pick("Filter objects", "Objecten filteren", "Objekte filtern", "Filtrer les objets",
                "Filtrar objetos");
}

// The type examples AI and binary-output are left untranslated in all five wordings.
std::string filterHelp() {
    return pick("Search by name, type (AI, binary-output), number or description",
                "Zoek op naam, type (AI, binary-output), nummer of beschrijving",
                "Nach Name, Typ (AI, binary-output), Nummer oder Beschreibung suchen",
                "Rechercher par nom, type (AI, binary-output), numéro ou description",
                "Buscar por nombre, tipo (AI, binary-output), número o descripción");
}

}  // namespace delver::L10n::Toolbar
