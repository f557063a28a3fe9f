/*
 * Builds the Writing values help topic in the requested language. It holds a paragraph on how to
 * write a value, a heading and paragraph on BACnet command priorities, two bullets on priority 8
 * and on releasing, and a closing tip. Every text is given in five languages and passed through a
 * Say made from the language. The function keeps no state, and each call returns a new topic.
 */
#include "localization/HelpTopicsContent.h"

namespace delver::help {

// The id "writing" and the string "pencil" are literal and the same in every language; only the
// title and the block texts vary.
HelpTopic writingTopic(Language language) {
    // say is built once and used for single texts with say(...) and for the bullet list with
    // say.each, so every block comes out in the same language. Property names in backticks, such
    // as `present-value`, `priority-array` and `relinquish-default`, are BACnet identifiers and
    // stay in English in all five texts. The bold command names **Write** and **Release** are
    // translated and name the controls in each language.
    const Say say{language};
    // The parts follow in order: id, title, the "pencil" string and the blocks. Blocks keep the
    // listed order, so the Priorities heading stays just before the paragraph it introduces. The
    // priority facts repeated in each translation follow BACnet's priority array: 16 levels, 1 the
    // highest, 8 for manual operator, and NULL written to release a level. After a release, the
    // next lower level holding a value applies, or relinquish-default if none does. For example,
    // with values at 8 and 12, releasing 8 leaves 12 in force.
    return HelpTopic{
        "writing",
        say({
            .en = "Writing values",
            .nl = "Waarden schrijven",
            .de = "Werte schreiben",
            .fr = "Écrire des valeurs",
            .es = "Escribir valores",
        }),
        "pencil",
        {
            HelpBlock::paragraph(say({
                .en =
                    "To write a value, select an object, click the property to change on the right "
                    "(usually `present-value`), enter the new value at the bottom and click "
                    "**Write**. The value is sent with the data type that the property has now.",
                .nl = "Zo schrijf je een waarde: selecteer een object, klik rechts op de "
                      "eigenschap die je wilt wijzigen (meestal `present-value`), vul onderaan de "
                      "nieuwe waarde in en klik op **Schrijven**. De waarde gaat mee in het "
                      "datatype dat de eigenschap nu heeft.",
                .de = "So schreiben Sie einen Wert: Wählen Sie ein Objekt aus, klicken Sie rechts "
                      "auf die zu ändernde Eigenschaft (meist `present-value`), geben Sie unten "
                      "den neuen Wert ein und klicken Sie auf **Schreiben**. Der Wert wird mit dem "
                      "Datentyp gesendet, den die Eigenschaft gerade hat.",
                .fr = "Pour écrire une valeur, sélectionnez un objet, cliquez à droite sur la "
                      "propriété à modifier (en général `present-value`), saisissez la nouvelle "
                      "valeur en bas et cliquez sur **Écrire**. La valeur est envoyée avec le type "
                      "de données qu'a actuellement la propriété.",
                .es = "Para escribir un valor, seleccione un objeto, haga clic a la derecha en la "
                      "propiedad que quiere cambiar (normalmente `present-value`), introduzca el "
                      "nuevo valor abajo y haga clic en **Escribir**. El valor se envía con el "
                      "tipo de datos que tiene ahora la propiedad.",
            })),
            HelpBlock::heading(say({
                .en = "Priorities",
                .nl = "Prioriteiten",
                .de = "Prioritäten",
                .fr = "Priorités",
                .es = "Prioridades",
            })),
            HelpBlock::paragraph(say({
                .en = "Outputs and commandable values remember, for each priority from 1 to 16, "
                      "who wrote what. The highest priority that holds a value wins (1 is the "
                      "highest). You can see them all in `priority-array`.",
                .nl = "Uitgangen en stuurbare waarden onthouden per prioriteit (1 tot 16) wie wat "
                      "heeft geschreven. De hoogste prioriteit met een waarde wint (1 is de "
                      "hoogste). Je ziet ze allemaal in `priority-array`.",
                .de = "Ausgänge und schaltbare Werte merken sich je Priorität (1 bis 16), wer was "
                      "geschrieben hat. Die höchste Priorität mit einem Wert gewinnt (1 ist die "
                      "höchste). Alle sind in `priority-array` zu sehen.",
                .fr = "Les sorties et les valeurs commandables retiennent, pour chaque priorité de "
                      "1 à 16, qui a écrit quoi. La priorité la plus haute qui porte une valeur "
                      "l'emporte (1 est la plus haute). Elles sont toutes visibles dans "
                      "`priority-array`.",
                .es = "Las salidas y los valores comandables recuerdan, para cada prioridad de 1 a "
                      "16, quién escribió qué. Gana la prioridad más alta que tenga un valor (1 es "
                      "la más alta). Todas se ven en `priority-array`.",
            })),
            HelpBlock::bullets(say.each({
                {
                    .en = "**8** is manual operation by an operator, and a common choice for "
                          "testing.",
                    .nl = "**8** is handbediening door een operator, en een gangbare keuze om te "
                          "testen.",
                    .de = "**8** ist der Handbetrieb durch einen Bediener und eine übliche Wahl "
                          "zum Testen.",
                    .fr = "**8** correspond à la commande manuelle par un opérateur, un choix "
                          "courant pour les essais.",
                    .es = "**8** es el mando manual por un operador, y una elección habitual para "
                          "hacer pruebas.",
                },
                {
                    .en = "**Release** writes NULL at the chosen priority. A lower priority then "
                          "applies again, or `relinquish-default` when none holds a value.",
                    .nl = "**Vrijgeven** schrijft NULL op de gekozen prioriteit. Daarna geldt weer "
                          "een lagere prioriteit, of `relinquish-default` als geen enkele een "
                          "waarde heeft.",
                    .de = "**Freigeben** schreibt NULL auf der gewählten Priorität. Danach gilt "
                          "wieder eine niedrigere Priorität oder, wenn keine einen Wert hat, "
                          "`relinquish-default`.",
                    .fr = "**Libérer** écrit NULL à la priorité choisie. Une priorité plus basse "
                          "s'applique alors de nouveau, ou `relinquish-default` si aucune ne porte "
                          "de valeur.",
                    .es = "**Liberar** escribe NULL en la prioridad elegida. Entonces vuelve a "
                          "aplicarse una prioridad más baja, o `relinquish-default` si ninguna "
                          "tiene valor.",
                },
            })),
            HelpBlock::tip(say({
                .en = "Release what you wrote for a test: a value at priority 8 keeps overriding "
                      "the control program until someone releases it.",
                .nl = "Geef vrij wat je voor een test hebt geschreven: een waarde op prioriteit 8 "
                      "blijft het regelprogramma overrulen tot iemand hem vrijgeeft.",
                .de =
                    "Geben Sie frei, was Sie für einen Test geschrieben haben: Ein Wert auf "
                    "Priorität 8 übersteuert das Regelprogramm so lange, bis ihn jemand freigibt.",
                .fr = "Libérez ce que vous avez écrit pour un essai : une valeur à la priorité 8 "
                      "continue de forcer le programme de régulation jusqu'à ce que quelqu'un la "
                      "libère.",
                .es = "Libere lo que haya escrito para una prueba: un valor en la prioridad 8 "
                      "sigue anulando el programa de control hasta que alguien lo libere.",
            })),
        },
    };
}

}  // namespace delver::help
