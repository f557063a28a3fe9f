/*
 * Builds the help topic that introduces devices, objects and properties, in one requested
 * language. objectsTopic creates a Say for that language and passes it the five-language tables
 * for the title, an opening paragraph, a table of object type abbreviations, a paragraph on the
 * status column and a closing tip. In the table, the abbreviations in the first column are plain
 * literals shared by all languages, and only the descriptions are translated. Property and value
 * names in backticks, such as present-value and status-flags, stay in English in every version.
 * Each call builds and returns a new topic.
 */
#include "localization/HelpTopicsContent.h"

namespace delver::help {

// Takes the language and returns a new HelpTopic by value. Every string comes from this function,
// so the topic for one language can be changed without touching the others only where a single
// field of a table is edited.
HelpTopic objectsTopic(Language language) {
    // A single Say is built from the language and reused for the title, the paragraphs, the tip
    // and each say.row description. Each table keeps the field order en, nl, de, fr, es, because
    // designated initializers in C++20 must follow the order in which the fields are declared.
    const Say say{language};
    // The aggregate takes the fixed identifier "objects", the translated title, the symbol name
    // and the blocks in the order paragraph, table, paragraph, tip. The table has four rows: three
    // groups of three object types each, written as abbreviations joined by ·, and DEV on its own.
    // The status paragraph names four flags and says a dash means none is set. That count of four
    // and the list of flags are repeated in each language, as are the example states 1, 2, 3 and
    // the English values `inactive` and `active`.
    return HelpTopic{
        "objects",
        say({
            .en = "Devices, objects and properties",
            .nl = "Apparaten, objecten en eigenschappen",
            .de = "Geräte, Objekte und Eigenschaften",
            .fr = "Appareils, objets et propriétés",
            .es = "Dispositivos, objetos y propiedades",
        }),
        "list.bullet.indent",
        {
            HelpBlock::paragraph(say({
                .en = "A BACnet device has a unique number, the *device instance*, and a list of "
                      "objects. Each object is one point of the installation: a temperature, a "
                      "pump, a setpoint. An object has properties; the most important one is "
                      "`present-value`, its current value.",
                .nl = "Een BACnet-apparaat heeft een uniek nummer, de *device instance*, en een "
                      "lijst met objecten. Elk object is één punt van de installatie: een "
                      "temperatuur, een pomp, een setpoint. Een object heeft eigenschappen; de "
                      "belangrijkste is `present-value`, de actuele waarde.",
                .de = "Ein BACnet-Gerät hat eine eindeutige Nummer, die *Device-Instanz*, und eine "
                      "Liste von Objekten. Jedes Objekt ist ein Datenpunkt der Anlage: eine "
                      "Temperatur, eine Pumpe, ein Sollwert. Ein Objekt hat Eigenschaften; die "
                      "wichtigste ist `present-value`, der aktuelle Wert.",
                .fr = "Un appareil BACnet a un numéro unique, l'*instance d'appareil*, et une "
                      "liste d'objets. Chaque objet est un point de l'installation : une "
                      "température, une pompe, une consigne. Un objet a des propriétés ; la plus "
                      "importante est `present-value`, sa valeur actuelle.",
                .es = "Un dispositivo BACnet tiene un número único, la *instancia del "
                      "dispositivo*, y una lista de objetos. Cada objeto es un punto de la "
                      "instalación: una temperatura, una bomba, una consigna. Un objeto tiene "
                      "propiedades; la más importante es `present-value`, su valor actual.",
            })),
            HelpBlock::table({
                say.row(
                    "AI · AO · AV",
                    {
                        .en = "Analog input, output and value: a number with a unit.",
                        .nl = "Analoge ingang, uitgang en waarde: een getal met een eenheid.",
                        .de = "Analoger Eingang, Ausgang und Wert: eine Zahl mit Einheit.",
                        .fr = "Entrée, sortie et valeur analogiques : un nombre avec une unité.",
                        .es = "Entrada, salida y valor analógicos: un número con unidad.",
                    }),
                say.row("BI · BO · BV",
                        {
                            .en = "Binary input, output and value: `inactive` or `active`.",
                            .nl = "Binaire ingang, uitgang en waarde: `inactive` of `active`.",
                            .de = "Binärer Eingang, Ausgang und Wert: `inactive` oder `active`.",
                            .fr = "Entrée, sortie et valeur binaires : `inactive` ou `active`.",
                            .es = "Entrada, salida y valor binarios: `inactive` o `active`.",
                        }),
                say.row("MSI · MSO · MSV",
                        {
                            .en = "Multi-state: a state as a number (1, 2, 3 …); the "
                                  "names are in `state-text`.",
                            .nl = "Multi-state: een toestand als getal (1, 2, 3 …); de "
                                  "namen staan in `state-text`.",
                            .de = "Multi-State: ein Zustand als Zahl (1, 2, 3 …); die "
                                  "Namen stehen in `state-text`.",
                            .fr = "Multi-états : un état sous forme de nombre (1, 2, 3 "
                                  "…) ; les noms sont dans `state-text`.",
                            .es = "Multiestado: un estado como número (1, 2, 3 …); los "
                                  "nombres están en `state-text`.",
                        }),
                say.row("DEV",
                        {
                            .en = "The device itself: name, vendor, model and firmware.",
                            .nl = "Het apparaat zelf: naam, fabrikant, model en firmware.",
                            .de = "Das Gerät selbst: Name, Hersteller, Modell und Firmware.",
                            .fr = "L'appareil lui-même : nom, fabricant, modèle et micrologiciel.",
                            .es = "El propio dispositivo: nombre, fabricante, modelo y firmware.",
                        }),
            }),
            HelpBlock::paragraph(say({
                .en =
                    "The **Status** column shows the `status-flags`: `in-alarm`, `fault`, "
                    "`overridden` and `out-of-service`. A dash means that none of the four is set.",
                .nl = "De kolom **Status** toont de `status-flags`: `in-alarm`, `fault`, "
                      "`overridden` en `out-of-service`. Een streepje betekent dat geen van de "
                      "vier is gezet.",
                .de = "Die Spalte **Status** zeigt die `status-flags`: `in-alarm`, `fault`, "
                      "`overridden` und `out-of-service`. Ein Strich bedeutet, dass keines der "
                      "vier gesetzt ist.",
                .fr = "La colonne **État** affiche les `status-flags` : `in-alarm`, `fault`, "
                      "`overridden` et `out-of-service`. Un tiret signifie qu'aucun des quatre "
                      "n'est actif.",
                .es = "La columna **Estado** muestra los `status-flags`: `in-alarm`, `fault`, "
                      "`overridden` y `out-of-service`. Un guion significa que ninguno de los "
                      "cuatro está activo.",
            })),
            HelpBlock::tip(say({
                .en = "The values of the selected device are read again every few seconds. Set the "
                      "interval with the slider button in the header.",
                .nl = "De waarden van het geselecteerde apparaat worden om de paar seconden "
                      "opnieuw gelezen. Het interval stel je in met de schuifknop in de kopbalk.",
                .de =
                    "Die Werte des ausgewählten Geräts werden alle paar Sekunden neu gelesen. Das "
                    "Intervall stellen Sie mit der Schieberegler-Taste in der Kopfleiste ein.",
                .fr = "Les valeurs de l'appareil sélectionné sont relues toutes les quelques "
                      "secondes. L'intervalle se règle avec le bouton à curseurs de l'en-tête.",
                .es = "Los valores del dispositivo seleccionado se vuelven a leer cada pocos "
                      "segundos. El intervalo se ajusta con el botón de controles deslizantes de "
                      "la cabecera.",
            })),
        },
    };
}

}  // namespace delver::help
