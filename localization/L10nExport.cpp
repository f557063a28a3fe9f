/*
 * Texts for the CSV export commands. The objects help text carries the export shortcut taken from
 * Shortcuts.
 */
#include "localization/L10nExport.h"

#include "localization/L10nCore.h"
#include "localization/Shortcuts.h"

namespace delver::L10n::Export {

std::string exportObjectsButton() {
    return pick("Export Objects (CSV)…", "Objecten exporteren (CSV)…", "Objekte exportieren (CSV)…",
                "Exporter les objets (CSV)…", "Exportar objetos (CSV)…");
}

std::string csvLabel() {
    return "CSV";
}

// Shortcuts::exportObjects fills the {1} inside the closing parentheses of every translation, so
// the shortcut reads the same in every language.
std::string exportObjectsHelp() {
    return fill(
        pick("Save the objects of the selected device (with the filter) as a CSV file for a "
             "spreadsheet program ({1})",
             "Sla de objecten van het geselecteerde apparaat (met het filter) op als CSV-bestand "
             "voor een spreadsheetprogramma ({1})",
             "Die Objekte des ausgewählten Geräts (mit dem Filter) als CSV-Datei für eine "
             "Tabellenkalkulation sichern ({1})",
             "Enregistrer les objets de l'appareil sélectionné (avec le filtre) dans un fichier "
             "CSV pour un tableur ({1})",
             "Guardar los objetos del dispositivo seleccionado (con el filtro) como archivo CSV "
             "para un programa de hojas de cálculo ({1})"),
        {Shortcuts::exportObjects});
}

std::string exportTrendButton() {
    return pick("Export Trend (CSV)…", "Trend exporteren (CSV)…", "Trend exportieren (CSV)…",
                "Exporter la tendance (CSV)…", "Exportar tendencia (CSV)…");
}

}  // namespace delver::L10n::Export
