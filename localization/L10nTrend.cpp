/*
 * Returns the trend-log tab's texts, picked from five wordings in Language order; counts are
 * placed into a pattern through number and fill.
 */
#include "localization/L10nTrend.h"

#include "localization/L10nCore.h"

namespace delver::L10n::Trend {

// The marker lets each language put the count where its grammar needs it: n = 50 reads Last 50 in
// English but 50 derniers in French.
std::string last(std::int64_t n) {
    return fill(pick("Last {1}", "Laatste {1}", "Letzte {1}", "{1} derniers", "Últimos {1}"),
                {number(n)});
}

std::string limitHelp() {
    return pick("How many of the newest records are read",
                "Hoeveel van de nieuwste records worden gelezen",
                "Wie viele der neuesten Datensätze gelesen werden",
                "Nombre d'enregistrements les plus récents à lire",
                "Cuántos de los registros más recientes se leen");
}

// The singular wordings spell out 1 literally, so for n = 1 neither number nor fill is called.
std::string recordCount(std::int64_t n) {
    if (n == 1) {
        // Dutch uses record for both counts, so its singular and plural differ only in the number.
        return pick("1 record", "1 record", "1 Datensatz", "1 entrée", "1 registro");
    }
    // French "entrées": "enregistrements" is too long to stand whole beside the trend's controls.
    return fill(
        pick("{1} records", "{1} records", "{1} Datensätze", "{1} entrées", "{1} registros"),
        {number(n)});
}

std::string noRecords() {
    return pick("This trend log has no records.", "Deze trendlog heeft geen records.",
                "Dieses Trendprotokoll hat keine Datensätze.",
                "Ce journal de tendance n'a aucun enregistrement.",
                "Este registro de tendencias no tiene registros.");
}

std::string csvButton() {
    return "CSV…";
}

std::string csvHelp() {
    return pick("Save these records as a CSV file for a spreadsheet program",
                "Sla deze records op als CSV-bestand voor een spreadsheetprogramma",
                "Diese Datensätze als CSV-Datei für eine Tabellenkalkulation sichern",
                "Exporter ces enregistrements vers un fichier CSV pour un tableur",
                "Guardar estos registros como archivo CSV para un programa de hojas de cálculo");
}

}  // namespace delver::L10n::Trend
