/*
 * Builds the getting-started help topic in one of five languages: an opening paragraph, a
 * screenshot with a caption, four steps as bullets, and a tip. Each text is picked from a Wording
 * by the Say bound to the requested language. The id, the symbol name and the image name are fixed
 * literals shared by all languages. The port number 47808 appears in two texts of each language,
 * ten places in all, and Ctrl+R appears in one text of each language, so changing either means
 * editing every one of them.
 */
#include "localization/HelpTopicsContent.h"

namespace delver::help {

// Returns a new topic on each call, with five blocks. Its searchText joins eight parts: the title,
// the opening paragraph, the screenshot's caption, the four bullet items and the tip, in that
// order. The image name "overview" is not part of the searched text, so it can change without
// affecting search. It still counts for equality and hashing.
HelpTopic gettingStartedTopic(Language language) {
    // One Say serves every text below, including say.each. That call turns the four bullet
    // Wordings into strings in the order written, so the steps are shown and searched in that
    // order, and adding a step means adding one more braced Wording to that list.
    const Say say{language};
    // Fields go by position: id, title, symbol, blocks. The screenshot block takes the image name
    // as given and translates only the caption, so every language points at the same image. The
    // tip is its own block case, so it never compares equal to a paragraph with the same text.
    // Each long text is built from adjacent literals joined with nothing between them, so each
    // piece but the last ends in a blank.
    return HelpTopic{
        "getting-started",
        say({
            .en = "Getting started",
            .nl = "Aan de slag",
            .de = "Erste Schritte",
            .fr = "Premiers pas",
            .es = "Primeros pasos",
        }),
        "play.circle",
        {
            HelpBlock::paragraph(say({
                .en = "BACnet Delver finds the BACnet/IP devices on your network and shows their "
                      "objects, their current values and all their properties. It can also write "
                      "values.",
                .nl = "BACnet Delver vindt de BACnet/IP-apparaten op je netwerk en toont hun "
                      "objecten, hun actuele waarden en al hun eigenschappen. Je kunt er ook "
                      "waarden mee schrijven.",
                .de = "BACnet Delver findet die BACnet/IP-Geräte in Ihrem Netzwerk und zeigt ihre "
                      "Objekte, deren aktuelle Werte und alle ihre Eigenschaften. Es kann auch "
                      "Werte schreiben.",
                .fr = "BACnet Delver trouve les appareils BACnet/IP de votre réseau et affiche "
                      "leurs objets, leurs valeurs actuelles et toutes leurs propriétés. Il peut "
                      "aussi écrire des valeurs.",
                .es = "BACnet Delver encuentra los dispositivos BACnet/IP de su red y muestra sus "
                      "objetos, sus valores actuales y todas sus propiedades. También puede "
                      "escribir valores.",
            })),
            HelpBlock::screenshot(
                "overview",
                say({
                    .en = "Devices found, their objects and the properties of a setpoint",
                    .nl = "Gevonden apparaten, hun objecten en de eigenschappen van een setpoint",
                    .de = "Gefundene Geräte, ihre Objekte und die Eigenschaften eines Sollwerts",
                    .fr = "Appareils trouvés, leurs objets et les propriétés d'une consigne",
                    .es = "Dispositivos encontrados, sus objetos y las propiedades de una consigna",
                })),
            HelpBlock::bullets(say.each({
                {
                    .en = "Connect this computer to the installation's network, on the same subnet "
                          "as the devices.",
                    .nl = "Verbind deze computer met het netwerk van de installatie, op hetzelfde "
                          "subnet als de apparaten.",
                    .de = "Verbinden Sie diesen Computer mit dem Netzwerk der Anlage, im selben "
                          "Subnetz wie die Geräte.",
                    .fr = "Reliez cet ordinateur au réseau de l'installation, dans le même "
                          "sous-réseau que les appareils.",
                    .es = "Conecte este ordenador a la red de la instalación, en la misma subred "
                          "que los dispositivos.",
                },
                {
                    .en = "Click **Start** (Ctrl+R). BACnet Delver opens UDP port 47808 and sends "
                          "*Who-Is*.",
                    .nl = "Klik op **Start** (Ctrl+R). BACnet Delver opent UDP-poort 47808 en "
                          "stuurt *Who-Is*.",
                    .de = "Klicken Sie auf **Starten** (Ctrl+R). BACnet Delver öffnet UDP-Port "
                          "47808 und sendet *Who-Is*.",
                    .fr = "Cliquez sur **Démarrer** (Ctrl+R). BACnet Delver ouvre le port UDP "
                          "47808 et envoie *Who-Is*.",
                    .es = "Haga clic en **Iniciar** (Ctrl+R). BACnet Delver abre el puerto UDP "
                          "47808 y envía *Who-Is*.",
                },
                {
                    .en = "Every device that answers is listed on the left. Select one to see its "
                          "objects.",
                    .nl = "Elk apparaat dat antwoordt, verschijnt links in de lijst. Selecteer er "
                          "een om zijn objecten te zien.",
                    .de = "Jedes Gerät, das antwortet, erscheint links in der Liste. Wählen Sie "
                          "eines aus, um seine Objekte zu sehen.",
                    .fr = "Chaque appareil qui répond apparaît dans la liste à gauche. "
                          "Sélectionnez-en un pour voir ses objets.",
                    .es = "Cada dispositivo que responde aparece en la lista de la izquierda. "
                          "Seleccione uno para ver sus objetos.",
                },
                {
                    .en = "Select an object to see all its properties on the right.",
                    .nl = "Selecteer een object om rechts al zijn eigenschappen te zien.",
                    .de = "Wählen Sie ein Objekt aus, um rechts alle seine Eigenschaften zu sehen.",
                    .fr = "Sélectionnez un objet pour voir toutes ses propriétés à droite.",
                    .es = "Seleccione un objeto para ver todas sus propiedades a la derecha.",
                },
            })),
            HelpBlock::tip(say({
                .en = "If a firewall runs on this computer, let UDP port 47808 (or the port you "
                      "chose) in. Without that, the answers of the devices never arrive.",
                .nl =
                    "Draait er een firewall op deze computer, laat dan UDP-poort 47808 (of de "
                    "gekozen poort) binnen. Anders komen de antwoorden van de apparaten nooit aan.",
                .de = "Läuft auf diesem Computer eine Firewall, lassen Sie UDP-Port 47808 (oder "
                      "den gewählten Port) herein. Sonst kommen die Antworten der Geräte nie an.",
                .fr = "Si un pare-feu tourne sur cet ordinateur, autorisez l'entrée du port UDP "
                      "47808 (ou du port choisi). Sans cela, les réponses des appareils n'arrivent "
                      "jamais.",
                .es = "Si este ordenador tiene un cortafuegos, permita la entrada del puerto UDP "
                      "47808 (o del puerto elegido). Sin eso, las respuestas de los dispositivos "
                      "nunca llegan.",
            })),
        },
    };
}

}  // namespace delver::help
