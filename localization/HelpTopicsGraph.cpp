/*
 * Builds the graph help topic in one of five languages: a paragraph, a screenshot with a caption
 * and four bullets. Each text comes from a Wording through the Say bound to the requested
 * language. The id, the image name and the symbol name are fixed literals, and the symbol is the
 * same one the cov-trends topic uses. The word "graph" is used as both id and image name, but
 * these are separate fields, so changing one leaves the other as it is.
 */
#include "localization/HelpTopicsContent.h"

namespace delver::help {

// Returns a new topic on each call. The figures in the texts, one point per second and up to 16
// lines, and the Ctrl+Shift+L shortcut are written into all five languages. Nothing here reads
// them from elsewhere, so a change to any of them means editing each language's text by hand, or
// the languages will disagree. Because topics compare by their texts, the five results of this
// builder are unequal to each other apart from their shared id and symbol.
HelpTopic graphTopic(Language language) {
    // One Say serves every text below. say.each keeps the bullets in the written order, so the
    // four items are shown and searched in that order, and a new bullet is one more braced Wording
    // in that list.
    const Say say{language};
    // Fields go by position: id, title, symbol, blocks. For English, searchText joins seven parts:
    // the title, the paragraph, the caption and the four items, so it begins "Graph The graph
    // shows how values change". Bold words name controls in each language's wording, such as Show
    // in Graph and In grafiek tonen, so a label change must be made in all five texts. Some fields
    // start on the line after their designator, which is layout only and does not change the text.
    return HelpTopic{
        "graph",
        say({
            .en = "Graph",
            .nl = "Grafiek",
            .de = "Diagramm",
            .fr = "Graphique",
            .es = "Gráfico",
        }),
        "chart.xyaxis.line",
        {
            HelpBlock::paragraph(say({
                .en = "The graph shows how values change while the delver runs, like a serial "
                      "plotter. Add an object with the graph button above the properties, or with "
                      "**Show in Graph** in an object's context menu. The **Plotter** button in "
                      "the header (Ctrl+Shift+L) shows or hides the graph.",
                .nl = "De grafiek toont hoe waarden veranderen terwijl de delver loopt, zoals een "
                      "seriële plotter. Voeg een object toe met de grafiekknop boven de "
                      "eigenschappen, of met **In grafiek tonen** in het contextmenu van een "
                      "object. De knop **Plotter** in de kopbalk (Ctrl+Shift+L) toont of verbergt "
                      "de grafiek.",
                .de = "Das Diagramm zeigt, wie sich Werte ändern, während der Delver läuft, wie "
                      "ein serieller Plotter. Ein Objekt fügen Sie mit der Diagrammtaste über den "
                      "Eigenschaften hinzu oder mit **Im Diagramm anzeigen** im Kontextmenü eines "
                      "Objekts. Die Taste **Plotter** in der Kopfleiste (Ctrl+Shift+L) blendet das "
                      "Diagramm ein oder aus.",
                .fr = "Le graphique montre l'évolution des valeurs pendant que le delver tourne, "
                      "comme un traceur série. Ajoutez un objet avec le bouton graphique au-dessus "
                      "des propriétés, ou avec **Afficher dans le graphique** dans le menu "
                      "contextuel d'un objet. Le bouton **Traceur** de l'en-tête (Ctrl+Shift+L) "
                      "affiche ou masque le graphique.",
                .es = "El gráfico muestra cómo cambian los valores mientras el delver está en "
                      "marcha, como un trazador serie. Añada un objeto con el botón de gráfico "
                      "encima de las propiedades, o con **Mostrar en el gráfico** en el menú "
                      "contextual de un objeto. El botón **Graficador** de la cabecera "
                      "(Ctrl+Shift+L) muestra u oculta el gráfico.",
            })),
            HelpBlock::screenshot(
                "graph",
                say({
                    .en = "Two temperatures in the graph, with minimum, maximum and average",
                    .nl = "Twee temperaturen in de grafiek, met minimum, maximum en gemiddelde",
                    .de = "Zwei Temperaturen im Diagramm, mit Minimum, Maximum und Mittelwert",
                    .fr = "Deux températures dans le graphique, avec minimum, maximum et moyenne",
                    .es = "Dos temperaturas en el gráfico, con mínimo, máximo y media",
                })),
            HelpBlock::bullets(say.each({
                {
                    .en = "A point is added every second with the value from the table. With "
                          "**COV** on, or **Refresh** at 1 second, the line follows every change.",
                    .nl =
                        "Elke seconde komt er een punt bij met de waarde uit de tabel. Met **COV** "
                        "aan, of **Verversen** op 1 seconde, volgt de lijn elke verandering.",
                    .de = "Jede Sekunde kommt ein Punkt mit dem Wert aus der Tabelle hinzu. Mit "
                          "**COV** ein oder **Aktualisierung** auf 1 Sekunde folgt die Linie jeder "
                          "Änderung.",
                    .fr = "Un point est ajouté chaque seconde avec la valeur du tableau. Avec "
                          "**COV** activé, ou **Actualisation** à 1 seconde, la courbe suit chaque "
                          "changement.",
                    .es = "Cada segundo se añade un punto con el valor de la tabla. Con **COV** "
                          "activado, o **Actualización** a 1 segundo, la línea sigue cada cambio.",
                },
                {
                    .en =
                        "Binary objects draw 0 and 1; multi-state objects draw their state number.",
                    .nl = "Binaire objecten tekenen 0 en 1; multi-state-objecten tekenen hun "
                          "toestandsnummer.",
                    .de =
                        "Binäre Objekte zeichnen 0 und 1, Multi-State-Objekte ihre Zustandsnummer.",
                    .fr = "Les objets binaires tracent 0 et 1 ; les objets multi-états, leur "
                          "numéro d'état.",
                    .es =
                        "Los objetos binarios dibujan 0 y 1; los multiestado, su número de estado.",
                },
                {
                    .en = "Click a line in the legend to hide it. Behind the slider button you "
                          "choose one chart, stacked or cards, and how many points are visible.",
                    .nl = "Klik op een lijn in de legenda om hem te verbergen. Achter de "
                          "schuifknop kies je één grafiek, gestapeld of kaarten, en hoeveel punten "
                          "zichtbaar zijn.",
                    .de = "Ein Klick auf eine Linie in der Legende blendet sie aus. Hinter der "
                          "Schieberegler-Taste wählen Sie ein Diagramm, gestapelt oder Karten, und "
                          "wie viele Punkte sichtbar sind.",
                    .fr = "Cliquez sur une courbe de la légende pour la masquer. Derrière le "
                          "bouton à curseurs, choisissez un graphique, empilé ou cartes, et le "
                          "nombre de points visibles.",
                    .es = "Haga clic en una línea de la leyenda para ocultarla. Tras el botón de "
                          "controles deslizantes se elige un gráfico, apilado o tarjetas, y "
                          "cuántos puntos se ven.",
                },
                {
                    .en = "The graph holds up to 16 lines, also from different devices.",
                    .nl = "De grafiek bevat tot 16 lijnen, ook van verschillende apparaten.",
                    .de = "Das Diagramm fasst bis zu 16 Linien, auch von verschiedenen Geräten.",
                    .fr = "Le graphique contient jusqu'à 16 courbes, même d'appareils différents.",
                    .es = "El gráfico admite hasta 16 líneas, también de dispositivos distintos.",
                },
            })),
        },
    };
}

}  // namespace delver::help
