/*
 * Pins the plotter's texts: exact wordings in all five languages for a sample of keys, English
 * wordings for the rest, how layoutName chooses by raw value, how numbers are put in, and the
 * shape of the empty-graph text. Every check reads a text function in a chosen language through
 * the TextTesting helpers expectWordings, casesByValue and inLanguage.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "localization/L10nPlotter.h"
#include "tests/localization/TextTesting.h"

namespace delver {
namespace {

using namespace test;

// moreLines is read with 1 and with 6, so both the singular and the plural wording are pinned. In
// Dutch, "nog" comes before the number.
TEST(PlotterTextsTest, FiveLanguageWordings) {
    expectWordings({
        {"valueNumber",
         [] { return L10n::Plotter::valueNumber(3); },
         {"Value 3", "Waarde 3", "Wert 3", "Valeur 3", "Valor 3"}},
        {"moreLines(1)",
         [] { return L10n::Plotter::moreLines(1); },
         {"1 more line", "nog 1 lijn", "1 weitere Linie", "1 ligne de plus", "1 línea más"}},
        {"moreLines(6)",
         [] { return L10n::Plotter::moreLines(6); },
         {"6 more lines", "nog 6 lijnen", "6 weitere Linien", "6 lignes de plus", "6 líneas más"}},
        {"plotterToggle",
         L10n::Plotter::plotterToggle,
         {"Plotter", "Plotter", "Plotter", "Traceur", "Graficador"}},
        {"avg", L10n::Plotter::avg, {"Avg", "Gem.", "Mittel", "Moy.", "Media"}},
        {"closeHelp",
         L10n::Plotter::closeHelp,
         {"Close (Esc)", "Sluiten (Esc)", "Schließen (Esc)", "Fermer (Échap)", "Cerrar (Esc)"}},
        {"showInGraphButton",
         L10n::Plotter::showInGraphButton,
         {"Show in Graph", "In grafiek tonen", "Im Diagramm anzeigen", "Afficher dans le graphique",
          "Mostrar en el gráfico"}},
    });
}

// A single wording per key pins only the English text. The other languages are covered by the
// catalog-wide rules.
TEST(PlotterTextsTest, EnglishWordings) {
    expectWordings({
        {"points", L10n::Plotter::points, {"Points"}},
        {"options", L10n::Plotter::options, {"Plotter options"}},
        {"optionsHelp",
         L10n::Plotter::optionsHelp,
         {"Statistics, scale, line style and number of points"}},
        {"statisticsToggle", L10n::Plotter::statisticsToggle, {"Min/max/avg"}},
        {"statisticsHelp",
         L10n::Plotter::statisticsHelp,
         {"Show the minimum, maximum and average of the visible measurements for each line"}},
        {"min", L10n::Plotter::min, {"Min"}},
        {"max", L10n::Plotter::max, {"Max"}},
        {"layout", L10n::Plotter::layout, {"Layout"}},
        {"layoutNote",
         L10n::Plotter::layoutNote,
         {"One chart: all lines on one scale. Stacked: each line with its own Y axis. Cards: an "
          "overview with the current values; click a card to enlarge it."}},
        {"enlargeHelp", L10n::Plotter::enlargeHelp, {"Click to enlarge"}},
        {"previousHelp", L10n::Plotter::previousHelp, {"Previous value (←)"}},
        {"nextHelp", L10n::Plotter::nextHelp, {"Next value (→)"}},
        {"flatLinesNote",
         L10n::Plotter::flatLinesNote,
         {"Some lines look flat because the ranges differ a lot."}},
        {"smoothLinesToggle", L10n::Plotter::smoothLinesToggle, {"Smooth lines"}},
        {"smoothLinesHelp",
         L10n::Plotter::smoothLinesHelp,
         {"Round the corners between points instead of straight segments. The line still passes "
          "through the measured values and never overshoots them."}},
        {"pauseButton", L10n::Plotter::pauseButton, {"Pause"}},
        {"resumeButton", L10n::Plotter::resumeButton, {"Resume"}},
        {"clearGraphButton", L10n::Plotter::clearGraphButton, {"Clear graph"}},
        {"emptyTitle", L10n::Plotter::emptyTitle, {"Nothing to draw yet"}},
        {"emptyText",
         L10n::Plotter::emptyText,
         {"Select an object and click the graph button above the properties,\nor right-click an "
          "object and choose **Show in Graph**."}},
        {"legendHelp", L10n::Plotter::legendHelp, {"Click to show or hide this line"}},
        {"paused", L10n::Plotter::paused, {"Paused"}},
        {"removeFromGraphButton", L10n::Plotter::removeFromGraphButton, {"Remove from Graph"}},
        {"showInGraphHelp",
         L10n::Plotter::showInGraphHelp,
         {"Draw the value of this object in the graph. A point is added every second; switch COV "
          "on or shorten the refresh for a smooth line."}},
        {"shownInGraphHelp", L10n::Plotter::shownInGraphHelp, {"Shown in the graph"}},
        {"graphFull", L10n::Plotter::graphFull, {"The graph can show 16 lines. Remove one first."}},
        {"plotterHelp",
         L10n::Plotter::plotterHelp,
         {"Show the graph of the chosen objects (Ctrl+Shift+L)"}},
    });
}

// Each Wordings lists one text per language, in the order English, Dutch, German, French, Spanish.
TEST(PlotterTextsTest, LayoutNameByRawValue) {
    const Wordings stacked{"Stacked", "Onder elkaar", "Untereinander", "Empilés", "Apilados"};
    const Wordings cards{"Cards", "Kaarten", "Karten", "Cartes", "Tarjetas"};
    // The last case is built with length 6, so it keeps a trailing NUL byte. It must not be taken
    // for "cards" by a comparison that stops at NUL.
    const Wordings oneChart{"One chart", "Eén grafiek", "Ein Diagramm", "Un graphique",
                            "Un gráfico"};
    // Whole, case-sensitive raw values; everything else is the one chart.
    expectWordings(casesByValue<std::string>(
        {
            {"stacked", stacked},
            {"cards", cards},
            {"shared", oneChart},
            {"", oneChart},
            {"Stacked", oneChart},
            {"CARDS", oneChart},
            {"stacked ", oneChart},
            {"card", oneChart},
            {std::string("cards\0", 6), oneChart},
        },
        L10n::Plotter::layoutName));
}

// Negative and large values come out as bare digits. -2 gives "Waarde -2", and 1000000 stays
// ungrouped even in German, which usually writes 1.000.000.
TEST(PlotterTextsTest, ValueNumberInsertsPlainDigits) {
    EXPECT_EQ(inLanguage(Language::nl, [] { return L10n::Plotter::valueNumber(-2); }), "Waarde -2");
    EXPECT_EQ(inLanguage(Language::de, [] { return L10n::Plotter::valueNumber(1000000); }),
              "Wert 1000000");
}

// The text must end with the Show in Graph button's own wording between ** markers, followed by a
// full stop. A renamed button then forces the empty-graph instructions to change too.
TEST(PlotterTextsTest, EmptyTextIsTwoLinesWithTheShowInGraphCommandInBold) {
    for (Language l : allLanguages) {
        const auto text = inLanguage(l, L10n::Plotter::emptyText);
        const auto bold = "**" + inLanguage(l, L10n::Plotter::showInGraphButton) + "**.";
        // The assert guards the substr: a text shorter than the bold part would make text.size() -
        // bold.size() wrap around.
        ASSERT_GE(text.size(), bold.size()) << rawValue(l);
        EXPECT_EQ(text.substr(text.size() - bold.size()), bold) << rawValue(l);
        // Exactly one '\n' means exactly two lines.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << rawValue(l);
    }
}

}  // namespace
}  // namespace delver
