/*
 * Builds the Troubleshooting help topic in the requested language from three problem headings,
 * each followed by a bullet list of checks. The headings cover finding no device, a found device
 * whose objects do not arrive, and refused writes. Every text is written in five languages and
 * passed through a Say made from the language. The function keeps no state and returns a new topic
 * on each call.
 */
#include "localization/HelpTopicsContent.h"

namespace delver::help {

// Returns the topic by value, with the fixed id "troubleshooting" whatever the language. Blocks
// are kept in the order written, so a heading and the bullets after it must stay next to each
// other; moving a bullets block away from its heading puts its checks under another problem. The
// backticked names `write-access-denied`, `value-out-of-range` and `out-of-service` are BACnet
// identifiers, as are AI and BI. They stay in English in all five texts so they can be matched to
// the BACnet names.
HelpTopic troubleshootingTopic(Language language) {
    // One say serves all three headings and all three bullet lists, so every block comes out in
    // the same language. Headings go through say(...) for a single text, and bullet lists go
    // through say.each for a list of texts. Each entry in such a list is one bullet: the first
    // list holds four entries and so gives four bullets.
    const Say say{language};
    // The four parts of HelpTopic follow in order: id, title, the "wrench.and.screwdriver" string
    // and the blocks. Several facts are copied into every translation and must change in all five
    // together: the UDP port 47808, the range 47809 and up, and the MS/TP router note. The same
    // goes for the bold command name **Ask this address**, whose wording differs per language and
    // so matches the command only while its label reads the same.
    return HelpTopic{
        "troubleshooting",
        say({
            .en = "Troubleshooting",
            .nl = "Problemen oplossen",
            .de = "Fehlerbehebung",
            .fr = "Dépannage",
            .es = "Solución de problemas",
        }),
        "wrench.and.screwdriver",
        {
            HelpBlock::heading(say({
                .en = "No device appears",
                .nl = "Er verschijnt geen apparaat",
                .de = "Es erscheint kein Gerät",
                .fr = "Aucun appareil n'apparaît",
                .es = "No aparece ningún dispositivo",
            })),
            HelpBlock::bullets(say.each({
                {
                    .en = "Let UDP port 47808 (or the port you chose) in through the firewall of "
                          "this computer; otherwise no answer comes in.",
                    .nl = "Laat UDP-poort 47808 (of de gekozen poort) binnen in de firewall van "
                          "deze computer; anders komt er geen antwoord binnen.",
                    .de = "Lassen Sie UDP-Port 47808 (oder den gewählten Port) durch die Firewall "
                          "dieses Computers herein; sonst kommt keine Antwort an.",
                    .fr = "Autorisez l'entrée du port UDP 47808 (ou du port choisi) dans le "
                          "pare-feu de cet ordinateur ; sinon aucune réponse n'arrive.",
                    .es = "Permita la entrada del puerto UDP 47808 (o del puerto elegido) en el "
                          "cortafuegos de este ordenador; si no, no llega ninguna respuesta.",
                },
                {
                    .en =
                        "Check that this computer has an IP address on the subnet of the devices.",
                    .nl = "Controleer of deze computer een IP-adres heeft op het subnet van de "
                          "apparaten.",
                    .de =
                        "Prüfen Sie, ob dieser Computer eine IP-Adresse im Subnetz der Geräte hat.",
                    .fr = "Vérifiez que cet ordinateur a une adresse IP dans le sous-réseau des "
                          "appareils.",
                    .es = "Compruebe que este ordenador tiene una dirección IP en la subred de los "
                          "dispositivos.",
                },
                {
                    .en = "Some installations use another UDP port (47809 and up): stop, change "
                          "the port and start again.",
                    .nl = "Sommige installaties gebruiken een andere UDP-poort (47809 en hoger): "
                          "stop, wijzig de poort en start opnieuw.",
                    .de = "Manche Anlagen nutzen einen anderen UDP-Port (47809 und höher): "
                          "stoppen, den Port ändern und neu starten.",
                    .fr = "Certaines installations utilisent un autre port UDP (47809 et au-delà) "
                          ": arrêtez, changez le port et redémarrez.",
                    .es = "Algunas instalaciones usan otro puerto UDP (47809 y siguientes): "
                          "detenga, cambie el puerto y vuelva a iniciar.",
                },
                {
                    .en = "Ask the IP address of a device directly with **Ask this address**. If "
                          "that device answers, the network blocks broadcasts.",
                    .nl = "Vraag het IP-adres van een apparaat rechtstreeks met **Dit adres "
                          "vragen**. Antwoordt dat apparaat wel, dan blokkeert het netwerk "
                          "broadcasts.",
                    .de = "Fragen Sie die IP-Adresse eines Geräts direkt mit **Diese Adresse "
                          "fragen**. Antwortet dieses Gerät, blockiert das Netzwerk Broadcasts.",
                    .fr =
                        "Interrogez directement l'adresse IP d'un appareil avec **Interroger cette "
                        "adresse**. S'il répond, c'est que le réseau bloque les diffusions.",
                    .es =
                        "Pregunte directamente a la dirección IP de un dispositivo con **Preguntar "
                        "a esta dirección**. Si responde, la red bloquea las difusiones.",
                },
            })),
            HelpBlock::heading(say({
                .en = "The device is found but its objects do not come",
                .nl = "Het apparaat wordt gevonden, maar de objecten komen niet",
                .de = "Das Gerät wird gefunden, aber seine Objekte kommen nicht",
                .fr = "L'appareil est trouvé mais ses objets n'arrivent pas",
                .es = "El dispositivo aparece pero sus objetos no llegan",
            })),
            HelpBlock::bullets(say.each({
                {
                    .en = "Raise the timeout: devices behind an MS/TP router answer slowly.",
                    .nl =
                        "Verhoog de time-out: apparaten achter een MS/TP-router antwoorden traag.",
                    .de = "Erhöhen Sie das Zeitlimit: Geräte hinter einem MS/TP-Router antworten "
                          "langsam.",
                    .fr = "Augmentez le délai d'attente : les appareils derrière un routeur MS/TP "
                          "répondent lentement.",
                    .es = "Aumente el tiempo de espera: los dispositivos detrás de un router MS/TP "
                          "responden despacio.",
                },
                {
                    .en = "Small devices cannot give long answers, so their object list is read "
                          "piece by piece. That takes longer; meanwhile the counter goes up.",
                    .nl = "Kleine apparaten kunnen geen lange antwoorden geven; hun objectlijst "
                          "wordt dan stukje voor stukje gelezen. Dat duurt langer; intussen loopt "
                          "de teller op.",
                    .de = "Kleine Geräte können keine langen Antworten geben; ihre Objektliste "
                          "wird dann Stück für Stück gelesen. Das dauert länger; währenddessen "
                          "läuft der Zähler hoch.",
                    .fr = "Les petits appareils ne peuvent pas donner de longues réponses ; leur "
                          "liste d'objets est alors lue morceau par morceau. C'est plus long ; "
                          "pendant ce temps, le compteur avance.",
                    .es = "Los dispositivos pequeños no pueden dar respuestas largas, así que su "
                          "lista de objetos se lee por partes. Tarda más; mientras tanto, el "
                          "contador sube.",
                },
            })),
            HelpBlock::heading(say({
                .en = "Writing is refused",
                .nl = "Schrijven wordt geweigerd",
                .de = "Schreiben wird abgelehnt",
                .fr = "L'écriture est refusée",
                .es = "La escritura se rechaza",
            })),
            HelpBlock::bullets(say.each({
                {
                    .en = "`write-access-denied`: the property is read-only, or the device does "
                          "not allow writing.",
                    .nl = "`write-access-denied`: de eigenschap is alleen-lezen, of het apparaat "
                          "staat schrijven niet toe.",
                    .de = "`write-access-denied`: Die Eigenschaft ist schreibgeschützt, oder das "
                          "Gerät erlaubt kein Schreiben.",
                    .fr = "`write-access-denied` : la propriété est en lecture seule, ou "
                          "l'appareil n'autorise pas l'écriture.",
                    .es = "`write-access-denied`: la propiedad es de solo lectura, o el "
                          "dispositivo no permite escribir.",
                },
                {
                    .en = "`value-out-of-range`: the value is outside the limits of the object.",
                    .nl = "`value-out-of-range`: de waarde ligt buiten de grenzen van het object.",
                    .de = "`value-out-of-range`: Der Wert liegt außerhalb der Grenzen des Objekts.",
                    .fr = "`value-out-of-range` : la valeur est hors des limites de l'objet.",
                    .es = "`value-out-of-range`: el valor está fuera de los límites del objeto.",
                },
                {
                    .en = "An input (AI, BI) can only be written while `out-of-service` is on.",
                    .nl = "Een ingang (AI, BI) kan alleen worden geschreven terwijl "
                          "`out-of-service` aan staat.",
                    .de = "Ein Eingang (AI, BI) lässt sich nur beschreiben, während "
                          "`out-of-service` eingeschaltet ist.",
                    .fr = "Une entrée (AI, BI) ne peut être écrite que lorsque `out-of-service` "
                          "est activé.",
                    .es = "Una entrada (AI, BI) solo se puede escribir mientras `out-of-service` "
                          "está activado.",
                },
            })),
        },
    };
}

}  // namespace delver::help
