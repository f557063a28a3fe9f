/*
 * Returns the plotter's texts: its toggle, the options for statistics, layout and smoothing, the
 * card navigation, the pause and clear controls, the empty state and the per-object show and
 * remove commands. Each function picks among five wordings in the order English, Dutch, German,
 * French, Spanish. Those with slots pass the result to fill; emptyText nests showInGraphButton(),
 * so the hint and the button share one wording.
 */
#include "localization/L10nPlotter.h"

#include "localization/L10nCore.h"
#include "localization/Shortcuts.h"

namespace delver::L10n::Plotter {

std::string plotterToggle() {
    return pick("Plotter", "Plotter", "Plotter", "Traceur", "Graficador");
}

// The toggle's tip ends with Shortcuts::togglePlotter in parentheses, the same item in every
// language.
std::string plotterHelp() {
    return fill(pick("Show the graph of the chosen objects ({1})",
                     "Toon de grafiek van de gekozen objecten ({1})",
                     "Das Diagramm der gewählten Objekte anzeigen ({1})",
                     "Afficher le graphique des objets choisis ({1})",
                     "Mostrar el gráfico de los objetos elegidos ({1})"),
                {Shortcuts::togglePlotter});
}

// n is formatted by number() and follows each language's word for value.
std::string valueNumber(std::int64_t n) {
    return fill(pick("Value {1}", "Waarde {1}", "Wert {1}", "Valeur {1}", "Valor {1}"),
                {number(n)});
}

// Label for the number of points, one of the options optionsHelp lists.
std::string points() {
    return pick("Points", "Punten", "Punkte", "Points", "Puntos");
}

std::string options() {
    return pick("Plotter options", "Plotteropties", "Plotter-Optionen", "Options du traceur",
                "Opciones del graficador");
}

std::string optionsHelp() {
    return pick("Statistics, scale, line style and number of points",
                "Statistiek, schaal, lijnstijl en aantal punten",
                "Statistik, Skala, Linienstil und Anzahl der Punkte",
                "Statistiques, échelle, style de ligne et nombre de points",
                "Estadísticas, escala, estilo de línea y número de puntos");
}

// Short label for the toggle; statisticsHelp spells out the three words.
std::string statisticsToggle() {
    return pick("Min/max/avg", "Min./max./gem.", "Min/Max/Mittel", "Min./max./moy.",
                "Mín./máx./media");
}

std::string statisticsHelp() {
    return pick(
        "Show the minimum, maximum and average of the visible measurements for each line",
        "Toon per lijn het minimum, maximum en gemiddelde van de zichtbare metingen",
        "Für jede Linie Minimum, Maximum und Mittelwert der sichtbaren Messwerte anzeigen",
        "Afficher le minimum, le maximum et la moyenne des mesures visibles de chaque ligne",
        "Mostrar el mínimo, el máximo y la media de las mediciones visibles de cada línea");
}

// Dutch, French and Spanish add a full stop as an abbreviation mark, while English and German do
// not.
std::string min() {
    return pick("Min", "Min.", "Min", "Min.", "Mín.");
}

std::string max() {
    return pick("Max", "Max.", "Max", "Max.", "Máx.");
}

std::string avg() {
    return pick("Avg", "Gem.", "Mittel", "Moy.", "Media");
}

std::string layout() {
    return pick("Layout", "Indeling", "Anordnung", "Disposition", "Disposición");
}

// layoutName("cards") gives "Cards", but layoutName("Cards") or layoutName("grid") reaches the
// last return and gives "One chart". A new layout therefore needs its own branch before that
// return.
std::string layoutName(std::string_view rawValue) {
    if (rawValue == "stacked") {
        return pick("Stacked", "Onder elkaar", "Untereinander", "Empilés", "Apilados");
    }
    if (rawValue == "cards") {
        return pick("Cards", "Kaarten", "Karten", "Cartes", "Tarjetas");
    }
    return pick("One chart", "Eén grafiek", "Ein Diagramm", "Un graphique", "Un gráfico");
}

// Describes the three layouts in the same order and under the same names that layoutName returns;
// keep the two in step when a layout is added or renamed.
std::string layoutNote() {
    return pick(
        "One chart: all lines on one scale. Stacked: each line with its own Y axis. Cards: an "
        "overview with the current values; click a card to enlarge it.",
        "Eén grafiek: alle lijnen op één schaal. Onder elkaar: elke lijn met een eigen Y-as. "
        "Kaarten: een overzicht met de actuele waarden; klik op een kaart om die te vergroten.",
        "Ein Diagramm: alle Linien auf einer Skala. Untereinander: jede Linie mit eigener "
        "Y-Achse. Karten: eine Übersicht mit den aktuellen Werten; klicken Sie auf eine Karte, "
        "um sie zu vergrößern.",
        "Un graphique : toutes les lignes sur une même échelle. Empilés : chaque ligne avec son "
        "propre axe Y. Cartes : un aperçu des valeurs actuelles ; cliquez sur une carte pour "
        "l'agrandir.",
        "Un gráfico: todas las líneas en una misma escala. Apilados: cada línea con su propio eje "
        "Y. Tarjetas: un resumen con los valores actuales; haga clic en una tarjeta para "
        "ampliarla.");
}

std::string enlargeHelp() {
    return pick("Click to enlarge", "Klik om te vergroten", "Zum Vergrößern klicken",
                "Cliquer pour agrandir", "Haga clic para ampliar");
}

// Esc is written into each wording rather than taken from Shortcuts; French calls the key "Échap".
std::string closeHelp() {
    return pick("Close (Esc)", "Sluiten (Esc)", "Schließen (Esc)", "Fermer (Échap)",
                "Cerrar (Esc)");
}

// The arrow keys appear literally in every wording, unlike the tips that are filled from
// Shortcuts.
std::string previousHelp() {
    return pick("Previous value (←)", "Vorige waarde (←)", "Vorheriger Wert (←)",
                "Valeur précédente (←)", "Valor anterior (←)");
}

std::string nextHelp() {
    return pick("Next value (→)", "Volgende waarde (→)", "Nächster Wert (→)", "Valeur suivante (→)",
                "Valor siguiente (→)");
}

std::string flatLinesNote() {
    return pick("Some lines look flat because the ranges differ a lot.",
                "Sommige lijnen lijken vlak omdat de bereiken sterk verschillen.",
                "Manche Linien wirken flach, weil die Wertebereiche stark voneinander abweichen.",
                "Certaines lignes paraissent plates car les plages diffèrent beaucoup.",
                "Algunas líneas parecen planas porque los rangos son muy distintos.");
}

// Label for the smoothing toggle; smoothLinesHelp promises that the line still passes through
// every measured value.
std::string smoothLinesToggle() {
    return pick("Smooth lines", "Vloeiende lijnen", "Geglättete Linien", "Lignes lissées",
                "Líneas suavizadas");
}

std::string smoothLinesHelp() {
    return pick(
        "Round the corners between points instead of straight segments. The line still passes "
        "through the measured values and never overshoots them.",
        "Rond de hoeken tussen punten af in plaats van rechte stukken. De lijn gaat nog steeds "
        "door de gemeten waarden en schiet er nooit overheen.",
        "Die Ecken zwischen den Punkten abrunden statt gerader Abschnitte. Die Linie geht "
        "weiterhin durch die Messwerte und schießt nie über sie hinaus.",
        "Arrondir les angles entre les points au lieu de segments droits. La ligne passe toujours "
        "par les valeurs mesurées et ne les dépasse jamais.",
        "Redondear las esquinas entre puntos en lugar de tramos rectos. La línea sigue pasando "
        "por los valores medidos y nunca los sobrepasa.");
}

std::string pauseButton() {
    return pick("Pause", "Pauzeren", "Anhalten", "Pause", "Pausar");
}

std::string resumeButton() {
    return pick("Resume", "Hervatten", "Fortsetzen", "Reprendre", "Reanudar");
}

std::string clearGraphButton() {
    return pick("Clear graph", "Grafiek wissen", "Diagramm leeren", "Effacer le graphique",
                "Borrar el gráfico");
}

// Heading that goes with emptyText() when there is nothing to draw yet.
std::string emptyTitle() {
    return pick("Nothing to draw yet", "Nog niets te tekenen", "Noch nichts zu zeichnen",
                "Rien à tracer pour l'instant", "Aún no hay nada que dibujar");
}

// Because {1} comes from showInGraphButton() in the same language, renaming that button updates
// this hint too; English shows "**Show in Graph**". The "**" markers must stay around {1} in every
// wording.
std::string emptyText() {
    return fill(
        pick("Select an object and click the graph button above the properties,\n"
             "or right-click an object and choose **{1}**.",
             "Selecteer een object en klik op de grafiekknop boven de eigenschappen,\n"
             "of klik met rechts op een object en kies **{1}**.",
             "Wählen Sie ein Objekt und klicken Sie auf die Diagrammtaste über den Eigenschaften,\n"
             "oder klicken Sie mit der rechten Maustaste auf ein Objekt und wählen Sie **{1}**.",
             "Sélectionnez un objet et cliquez sur le bouton graphique au-dessus des propriétés,\n"
             "ou cliquez avec le bouton droit sur un objet et choisissez **{1}**.",
             "Seleccione un objeto y haga clic en el botón del gráfico sobre las propiedades,\n"
             "o haga clic con el botón derecho en un objeto y elija **{1}**."),
        {showInGraphButton()});
}

std::string legendHelp() {
    return pick("Click to show or hide this line", "Klik om deze lijn te tonen of te verbergen",
                "Klicken, um diese Linie ein- oder auszublenden",
                "Cliquer pour afficher ou masquer cette ligne",
                "Haga clic para mostrar u ocultar esta línea");
}

// Chooses a singular or a plural wording by count: moreLines(1) gives "1 more line", and
// moreLines(6) takes the plural pattern with 6 in {1}, giving "6 more lines" in English.
std::string moreLines(std::int64_t n) {
    if (n == 1) {
        return pick("1 more line", "nog 1 lijn", "1 weitere Linie", "1 ligne de plus",
                    "1 línea más");
    }
    // Every n other than 1 lands here, 0 and negative values included, and passes through
    // number().
    return fill(pick("{1} more lines", "nog {1} lijnen", "{1} weitere Linien", "{1} lignes de plus",
                     "{1} líneas más"),
                {number(n)});
}

// State label, separate from the command wording of pauseButton().
std::string paused() {
    return pick("Paused", "Gepauzeerd", "Angehalten", "En pause", "En pausa");
}

// emptyText() also uses this as its bold command, so a change here shows in both places.
std::string showInGraphButton() {
    return pick("Show in Graph", "In grafiek tonen", "Im Diagramm anzeigen",
                "Afficher dans le graphique", "Mostrar en el gráfico");
}

std::string removeFromGraphButton() {
    return pick("Remove from Graph", "Uit grafiek verwijderen", "Aus dem Diagramm entfernen",
                "Retirer du graphique", "Quitar del gráfico");
}

// The one-second interval and the COV advice are fixed text; nothing in this function reads the
// actual refresh.
std::string showInGraphHelp() {
    return pick(
        "Draw the value of this object in the graph. A point is added every second; switch COV "
        "on or shorten the refresh for a smooth line.",
        "Teken de waarde van dit object in de grafiek. Elke seconde komt er een punt bij; zet "
        "COV aan of verkort de verversing voor een vloeiende lijn.",
        "Den Wert dieses Objekts im Diagramm zeichnen. Jede Sekunde kommt ein Punkt hinzu; "
        "schalten Sie COV ein oder verkürzen Sie die Aktualisierung für eine glatte Linie.",
        "Tracer la valeur de cet objet dans le graphique. Un point est ajouté chaque seconde ; "
        "activez le COV ou raccourcissez l'actualisation pour une ligne régulière.",
        "Dibujar el valor de este objeto en el gráfico. Se añade un punto cada segundo; active "
        "COV o acorte la actualización para obtener una línea continua.");
}

std::string shownInGraphHelp() {
    return pick("Shown in the graph", "Getoond in de grafiek", "Im Diagramm angezeigt",
                "Affiché dans le graphique", "Se muestra en el gráfico");
}

// The limit of 16 lines is written into each wording and nothing here reads a constant, so a
// different limit means changing all five strings.
std::string graphFull() {
    return pick("The graph can show 16 lines. Remove one first.",
                "De grafiek kan 16 lijnen tonen. Verwijder er eerst een.",
                "Das Diagramm kann 16 Linien zeigen. Entfernen Sie zuerst eine.",
                "Le graphique peut afficher 16 lignes. Retirez-en d'abord une.",
                "El gráfico puede mostrar 16 líneas. Quite una primero.");
}

}  // namespace delver::L10n::Plotter
