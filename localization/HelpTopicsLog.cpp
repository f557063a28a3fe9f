/*
 * Builds the help topic about the message log in one requested language. logTopic creates one Say
 * for that language and passes each five-language text table through it, so the title, the opening
 * paragraph and the second column of the table come out in that language. The identifier "log",
 * the symbol name "text.alignleft" and the first column of each table row are plain literals and
 * stay the same whatever language is asked for. Each call assembles a new HelpTopic and keeps
 * nothing between calls.
 */
#include "localization/HelpTopicsContent.h"

namespace delver::help {

// Takes the language by value and returns a newly built topic, so showing the help in another
// language means calling again rather than changing a topic already returned.
HelpTopic logTopic(Language language) {
    // One Say serves every text in the topic. Each say({...}) call hands over all five versions at
    // once, and the designated initializers must stay in the order en, nl, de, fr, es, because
    // C++20 only accepts them in the declaration order of the fields.
    const Say say{language};
    // The table rows pair a fixed protocol label, such as "Who-Is / I-Am", with a translated
    // description. The example number 12 in "ReadProperty #12" is repeated in all five
    // descriptions, so a change to it has to be made in the label and in every language version.
    // The same holds for the inline markers: **Log** and the arrow glyphs in backticks appear in
    // each translation, with the button name translated while the arrows stay the same.
    return HelpTopic{
        "log",
        say({
            .en = "Reading the log",
            .nl = "De log lezen",
            .de = "Das Protokoll lesen",
            .fr = "Lire le journal",
            .es = "Leer el registro",
        }),
        "text.alignleft",
        {
            HelpBlock::paragraph(say({
                .en =
                    "Switch the log on with **Log** at the bottom (Ctrl+L). Each line is one "
                    "message: `→` sent, `←` received, with the address and what the message says.",
                .nl = "Je zet de log aan met **Log** onderaan (Ctrl+L). Elke regel is één bericht: "
                      "`→` verzonden, `←` ontvangen, met het adres en wat het bericht zegt.",
                .de = "Das Protokoll schalten Sie mit **Protokoll** unten ein (Ctrl+L). Jede Zeile "
                      "ist eine Nachricht: `→` gesendet, `←` empfangen, mit der Adresse und dem "
                      "Inhalt der Nachricht.",
                .fr = "Le journal s'affiche avec **Journal** en bas (Ctrl+L). Chaque ligne est un "
                      "message : `→` envoyé, `←` reçu, avec l'adresse et ce que dit le message.",
                .es = "El registro se muestra con **Registro** abajo (Ctrl+L). Cada línea es un "
                      "mensaje: `→` enviado, `←` recibido, con la dirección y lo que dice el "
                      "mensaje.",
            })),
            HelpBlock::table({
                say.row("Who-Is / I-Am",
                        {
                            .en = "Searching, and the answer of a device.",
                            .nl = "Zoeken, en het antwoord van een apparaat.",
                            .de = "Die Suche und die Antwort eines Geräts.",
                            .fr = "La recherche, et la réponse d'un appareil.",
                            .es = "La búsqueda, y la respuesta de un dispositivo.",
                        }),
                say.row(
                    "ReadProperty #12",
                    {
                        .en = "A request with sequence number 12; the answer carries the same "
                              "number.",
                        .nl =
                            "Een verzoek met volgnummer 12; het antwoord draagt hetzelfde nummer.",
                        .de = "Eine Anfrage mit der Laufnummer 12; die Antwort trägt dieselbe "
                              "Nummer.",
                        .fr = "Une requête de numéro de séquence 12 ; la réponse porte le même "
                              "numéro.",
                        .es =
                            "Una petición con número de secuencia 12; la respuesta lleva el mismo "
                            "número.",
                    }),
                say.row("error / Reject / Abort",
                        {
                            .en = "The device could not or would not carry out "
                                  "the request; the reason is given.",
                            .nl = "Het apparaat kon of wilde het verzoek niet "
                                  "uitvoeren; de reden staat erbij.",
                            .de = "Das Gerät konnte oder wollte die Anfrage "
                                  "nicht ausführen; der Grund steht dabei.",
                            .fr = "L'appareil n'a pas pu ou pas voulu exécuter "
                                  "la requête ; la raison est indiquée.",
                            .es = "El dispositivo no pudo o no quiso atender la "
                                  "petición; se indica el motivo.",
                        }),
                say.row("segment",
                        {
                            .en = "A long answer that arrives in pieces.",
                            .nl = "Een lang antwoord dat in stukken binnenkomt.",
                            .de = "Eine lange Antwort, die in Stücken ankommt.",
                            .fr = "Une longue réponse qui arrive en plusieurs morceaux.",
                            .es = "Una respuesta larga que llega por partes.",
                        }),
            }),
        },
    };
}

}  // namespace delver::help
