/*
 * Builds the Privacy and security help topic in the requested language from a list of three
 * bullets and one closing tip. Every text is written out in five languages (English, Dutch,
 * German, French, Spanish) and passed through a Say made from the language. Adding a language or
 * changing a statement therefore means editing every field of that text. The function keeps no
 * state and builds a fresh topic on each call.
 */
#include "localization/HelpTopicsContent.h"

namespace delver::help {

// Returns the topic by value. The language reaches the texts only through say, so only the title
// and the block texts vary with it. The id "privacy" and the "lock.shield" string stay literal in
// every language.
HelpTopic privacyTopic(Language language) {
    // say is const and built once. The plain say({...}) form takes one five-language text, and
    // say.each takes a list of them for a bullet block, so the title, all three bullets and the
    // tip are resolved with the same language.
    const Say say{language};
    // HelpTopic is brace-built from four parts in order: id, title, the "lock.shield" string and
    // the block list, which keeps the order written here. The bullets and the tip repeat facts in
    // all five translations: the UDP port 47808, one update request a day, and the bold menu
    // command name. A change to any of these has to be made in each language. The bold name only
    // matches the menu while the menu label in that language reads the same.
    return HelpTopic{
        "privacy",
        say({
            .en = "Privacy and security",
            .nl = "Privacy en veiligheid",
            .de = "Datenschutz und Sicherheit",
            .fr = "Confidentialité et sécurité",
            .es = "Privacidad y seguridad",
        }),
        "lock.shield",
        {
            HelpBlock::bullets(say.each({
                {
                    .en = "BACnet Delver only talks to devices on your own network and sends no "
                          "data to its maker or anyone else.",
                    .nl = "BACnet Delver praat alleen met apparaten op je eigen netwerk en stuurt "
                          "geen gegevens naar de maker of wie dan ook.",
                    .de = "BACnet Delver spricht nur mit Geräten in Ihrem eigenen Netzwerk und "
                          "sendet keine Daten an den Hersteller oder sonst jemanden.",
                    .fr = "BACnet Delver ne communique qu'avec les appareils de votre propre "
                          "réseau et n'envoie aucune donnée à son éditeur ni à personne d'autre.",
                    .es = "BACnet Delver solo habla con los dispositivos de su propia red y no "
                          "envía datos a su fabricante ni a nadie más.",
                },
                {
                    .en = "Only the update check goes to the internet: one request a day to the "
                          "maker's web server. Switch it off with **Check for Updates "
                          "Automatically** in the menu.",
                    .nl = "Alleen de updatecontrole gaat naar internet: één verzoek per dag naar "
                          "de webserver van de maker. Je zet hem uit met **Automatisch naar "
                          "updates zoeken** in het menu.",
                    .de = "Nur die Update-Prüfung geht ins Internet: eine Anfrage pro Tag an den "
                          "Webserver des Herstellers. Sie lässt sich mit **Automatisch nach "
                          "Updates suchen** im Menü abschalten.",
                    .fr = "Seule la recherche de mises à jour passe par Internet : une requête par "
                          "jour vers le serveur web de l'éditeur. Désactivez-la avec **Rechercher "
                          "les mises à jour automatiquement** dans le menu.",
                    .es = "Solo la búsqueda de actualizaciones sale a internet: una petición al "
                          "día al servidor web del fabricante. Se desactiva con **Buscar "
                          "actualizaciones automáticamente** en el menú.",
                },
                {
                    .en = "While the delver runs, UDP port 47808 (or the port you chose) is open "
                          "for BACnet messages from the network. BACnet Delver itself answers no "
                          "requests.",
                    .nl = "Zolang de delver loopt, staat UDP-poort 47808 (of de gekozen poort) "
                          "open voor BACnet-berichten uit het netwerk. BACnet Delver beantwoordt "
                          "zelf geen verzoeken.",
                    .de = "Solange der Delver läuft, ist UDP-Port 47808 (oder der gewählte Port) "
                          "für BACnet-Nachrichten aus dem Netzwerk offen. BACnet Delver selbst "
                          "beantwortet keine Anfragen.",
                    .fr = "Tant que le delver tourne, le port UDP 47808 (ou le port choisi) est "
                          "ouvert aux messages BACnet du réseau. BACnet Delver lui-même ne répond "
                          "à aucune requête.",
                    .es = "Mientras el delver está en marcha, el puerto UDP 47808 (o el puerto "
                          "elegido) está abierto a los mensajes BACnet de la red. BACnet Delver no "
                          "responde a ninguna petición.",
                },
            })),
            HelpBlock::tip(say({
                .en =
                    "Reading and writing need no password in BACnet/IP, so anyone on the network "
                    "can write. In a running installation, only write what you will release again.",
                .nl = "Lezen en schrijven hebben in BACnet/IP geen wachtwoord, dus iedereen op het "
                      "netwerk kan schrijven. Schrijf in een draaiende installatie alleen wat je "
                      "ook weer vrijgeeft.",
                .de = "Lesen und Schreiben brauchen in BACnet/IP kein Passwort, also kann jeder im "
                      "Netzwerk schreiben. Schreiben Sie in einer laufenden Anlage nur, was Sie "
                      "auch wieder freigeben.",
                .fr = "Lire et écrire ne demandent aucun mot de passe en BACnet/IP : n'importe qui "
                      "sur le réseau peut écrire. Dans une installation en service, n'écrivez que "
                      "ce que vous libérerez ensuite.",
                .es = "Leer y escribir no llevan contraseña en BACnet/IP, así que cualquiera en la "
                      "red puede escribir. En una instalación en funcionamiento, escriba solo lo "
                      "que vaya a liberar después.",
            })),
        },
    };
}

}  // namespace delver::help
