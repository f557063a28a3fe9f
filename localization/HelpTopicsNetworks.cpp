/*
 * Builds the help topic on reaching devices on other subnets and behind routers, and on the BAC0
 * to BACF port range, in one requested language. networksTopic creates a Say for that language and
 * runs each five-language table through it for the title, two paragraphs, a heading, a port
 * paragraph and a closing tip. The identifier "networks" and the symbol name are literals that
 * stay the same in every language. The example addresses and port numbers inside the texts are
 * written out in full in each language version, not filled in from values. Each call returns a new
 * topic and keeps no state.
 */
#include "localization/HelpTopicsContent.h"

namespace delver::help {

// Returns the topic by value for the given language. All content is fixed text in this function,
// so the only thing that differs between calls is which of the five versions Say takes from each
// table.
HelpTopic networksTopic(Language language) {
    // Say is made once and used for every translated block. Each table lists en, nl, de, fr and es
    // in that order, which C++20 designated initializers require to match the field declaration
    // order.
    const Say say{language};
    return HelpTopic{
        "networks",
        say({
            .en = "Other subnets and routers",
            .nl = "Andere subnetten en routers",
            .de = "Andere Subnetze und Router",
            .fr = "Autres sous-réseaux et routeurs",
            .es = "Otras subredes y routers",
        }),
        "point.3.connected.trianglepath.dotted",
        {
            HelpBlock::paragraph(say({
                .en = "*Who-Is* is a broadcast and does not get past its own subnet. For a device "
                      "on another subnet, enter its IP address in the second bar: **Ask this "
                      "address** sends the question straight to it.",
                .nl = "*Who-Is* is een broadcast en komt niet voorbij het eigen subnet. Voor een "
                      "apparaat op een ander subnet vul je het IP-adres in de tweede balk in: "
                      "**Dit adres vragen** stuurt de vraag er rechtstreeks heen.",
                .de = "*Who-Is* ist ein Broadcast und kommt nicht über das eigene Subnetz hinaus. "
                      "Für ein Gerät in einem anderen Subnetz geben Sie dessen IP-Adresse in der "
                      "zweiten Leiste ein: **Diese Adresse fragen** schickt die Frage direkt "
                      "dorthin.",
                .fr =
                    "*Who-Is* est une diffusion et ne dépasse pas son propre sous-réseau. Pour un "
                    "appareil d'un autre sous-réseau, saisissez son adresse IP dans la deuxième "
                    "barre : **Interroger cette adresse** lui envoie la question directement.",
                .es = "*Who-Is* es una difusión y no sale de su propia subred. Para un dispositivo "
                      "de otra subred, introduzca su dirección IP en la segunda barra: **Preguntar "
                      "a esta dirección** le envía la pregunta directamente.",
            })),
            HelpBlock::paragraph(say({
                .en =
                    "A BACnet router at that address passes the question on to the networks behind "
                    "it, such as an MS/TP line. Those devices appear with the router's address "
                    "followed by their network and station, like `192.168.1.20 › 2001:12`.",
                .nl =
                    "Een BACnet-router op dat adres geeft de vraag door aan de netwerken erachter, "
                    "zoals een MS/TP-lijn. Die apparaten verschijnen met het adres van de router, "
                    "gevolgd door hun netwerk en station, zoals `192.168.1.20 › 2001:12`.",
                .de = "Ein BACnet-Router unter dieser Adresse gibt die Frage an die Netzwerke "
                      "dahinter weiter, etwa an eine MS/TP-Linie. Diese Geräte erscheinen mit der "
                      "Adresse des Routers, gefolgt von ihrem Netzwerk und ihrer Station, etwa "
                      "`192.168.1.20 › 2001:12`.",
                .fr = "Un routeur BACnet à cette adresse transmet la question aux réseaux situés "
                      "derrière lui, par exemple une ligne MS/TP. Ces appareils apparaissent avec "
                      "l'adresse du routeur suivie de leur réseau et de leur station, par exemple "
                      "`192.168.1.20 › 2001:12`.",
                .es =
                    "Un router BACnet en esa dirección pasa la pregunta a las redes que tiene "
                    "detrás, como una línea MS/TP. Esos dispositivos aparecen con la dirección del "
                    "router seguida de su red y su estación, por ejemplo `192.168.1.20 › 2001:12`.",
            })),
            HelpBlock::heading(say({
                .en = "Ports: BAC0 to BACF",
                .nl = "Poorten: BAC0 tot BACF",
                .de = "Ports: BAC0 bis BACF",
                .fr = "Ports : BAC0 à BACF",
                .es = "Puertos: BAC0 a BACF",
            })),
            HelpBlock::paragraph(say({
                .en = "The default port 47808 is BAC0 in hexadecimal. Installations with several "
                      "BACnet networks often use the next ports, BAC1 (47809) to BACF (47823). "
                      "Either notation works in the port field and in an address "
                      "(`192.168.1.20:BAC1`), and the menu next to the port field lists them all.",
                .nl = "De standaardpoort 47808 is BAC0 in hexadecimaal. Installaties met meerdere "
                      "BACnet-netwerken gebruiken vaak de volgende poorten, BAC1 (47809) tot BACF "
                      "(47823). Beide schrijfwijzen werken in het poortveld en in een adres "
                      "(`192.168.1.20:BAC1`), en het menu naast het poortveld toont ze allemaal.",
                .de = "Der Standardport 47808 ist hexadezimal BAC0. Anlagen mit mehreren "
                      "BACnet-Netzwerken nutzen oft die folgenden Ports, BAC1 (47809) bis BACF "
                      "(47823). Beide Schreibweisen gelten im Portfeld und in einer Adresse "
                      "(`192.168.1.20:BAC1`), und das Menü neben dem Portfeld listet alle auf.",
                .fr = "Le port par défaut 47808 s'écrit BAC0 en hexadécimal. Les installations à "
                      "plusieurs réseaux BACnet utilisent souvent les ports suivants, BAC1 (47809) "
                      "à BACF (47823). Les deux notations sont acceptées dans le champ du port et "
                      "dans une adresse (`192.168.1.20:BAC1`), et le menu à côté du champ du port "
                      "les liste toutes.",
                .es = "El puerto predeterminado 47808 es BAC0 en hexadecimal. Las instalaciones "
                      "con varias redes BACnet suelen usar los puertos siguientes, de BAC1 (47809) "
                      "a BACF (47823). Las dos notaciones valen en el campo del puerto y en una "
                      "dirección (`192.168.1.20:BAC1`), y el menú junto al campo del puerto las "
                      "muestra todas.",
            })),
            HelpBlock::tip(say({
                .en = "When another program on this computer already holds the port (such as "
                      "another BACnet program on BAC0), the delver sends its questions from a port "
                      "of its own. The answers still reach it, the other program stays reachable "
                      "for other clients, and the log says so at start.",
                .nl = "Als een ander programma op deze computer de poort al bezet houdt "
                      "(bijvoorbeeld een ander BACnet-programma op BAC0), stuurt de delver zijn "
                      "vragen vanaf een eigen poort. De antwoorden komen toch aan, het andere "
                      "programma blijft bereikbaar voor andere clients, en de log meldt dit bij de "
                      "start.",
                .de = "Belegt ein anderes Programm auf diesem Computer den Port bereits (etwa ein "
                      "anderes BACnet-Programm auf BAC0), sendet der Delver seine Fragen von einem "
                      "eigenen Port. Die Antworten kommen trotzdem an, das andere Programm bleibt "
                      "für andere Clients erreichbar, und das Protokoll meldet dies beim Start.",
                .fr =
                    "Quand un autre programme de cet ordinateur occupe déjà le port (par exemple "
                    "un autre programme BACnet sur BAC0), le delver envoie ses questions depuis un "
                    "port à lui. Les réponses lui parviennent quand même, l'autre programme reste "
                    "joignable pour d'autres clients, et le journal le signale au démarrage.",
                .es = "Cuando otro programa de este ordenador ya ocupa el puerto (por ejemplo, "
                      "otro programa BACnet en BAC0), el delver envía sus preguntas desde un "
                      "puerto propio. Las respuestas le siguen llegando, el otro programa sigue "
                      "accesible para otros clientes y el registro lo indica al iniciar.",
            })),
        },
    };
}

}  // namespace delver::help
