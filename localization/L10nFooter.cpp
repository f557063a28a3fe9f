/*
 * Texts for the bottom bar and its log options. The save and clear help texts append their
 * keyboard shortcuts from Shortcuts, and the log toggle reuses the log button's word.
 */
#include "localization/L10nFooter.h"

#include "localization/L10nCore.h"
#include "localization/Shortcuts.h"

namespace delver::L10n::Footer {

std::string logOptions() {
    return pick("Log options", "Logopties", "Protokolloptionen", "Options du journal",
                "Opciones del registro");
}

std::string autoscrollToggle() {
    return pick("Autoscroll", "Automatisch scrollen", "Automatisch scrollen",
                "Défilement automatique", "Desplazamiento automático");
}

std::string timestampsToggle() {
    return pick("Timestamps", "Tijdstempels", "Zeitstempel", "Horodatage", "Marcas de tiempo");
}

std::string showRawToggle() {
    return pick("Show raw messages", "Ruwe berichten tonen", "Rohdaten anzeigen",
                "Afficher les messages bruts", "Mostrar mensajes sin procesar");
}

std::string saveButton() {
    return pick("Save…", "Opslaan…", "Sichern…", "Enregistrer…", "Guardar…");
}

// Shortcuts::saveLog fills the {1} inside the closing parentheses in all five translations.
std::string saveHelp() {
    return fill(pick("Save the log as a text file ({1})", "Sla het log op als tekstbestand ({1})",
                     "Das Protokoll als Textdatei sichern ({1})",
                     "Enregistrer le journal dans un fichier texte ({1})",
                     "Guardar el registro como archivo de texto ({1})"),
                {Shortcuts::saveLog});
}

std::string clearButton() {
    return pick("Clear log", "Log wissen", "Protokoll löschen", "Effacer le journal",
                "Borrar el registro");
}

// Built like saveHelp(), but with Shortcuts::clearLog as the shortcut.
std::string clearHelp() {
    return fill(
        pick("Clear the log and counters ({1})", "Wis het log en de tellers ({1})",
             "Protokoll und Zähler löschen ({1})", "Effacer le journal et les compteurs ({1})",
             "Borrar el registro y los contadores ({1})"),
        {Shortcuts::clearLog});
}

std::string logButton() {
    return pick("Log", "Log", "Protokoll", "Journal", "Registro");
}

// Delegating to logButton() keeps the toggle's title and the button the same word in every
// language. Giving the toggle its own pick() would let the two drift apart.
std::string logToggle() {
    return logButton();
}

std::string showLogToggle() {
    return pick("Show Log", "Log tonen", "Protokoll anzeigen", "Afficher le journal",
                "Mostrar registro");
}

std::string logOptionsHelp() {
    return pick("Timestamps, raw messages and autoscroll",
                "Tijdstempels, ruwe berichten en automatisch scrollen",
                "Zeitstempel, Rohdaten und automatisches Scrollen",
                "Horodatage, messages bruts et défilement automatique",
                "Marcas de tiempo, mensajes sin procesar y desplazamiento automático");
}

std::string communicationLog() {
    return pick("Communication log", "Communicatielog", "Kommunikationsprotokoll",
                "Journal des communications", "Registro de comunicación");
}

}  // namespace delver::L10n::Footer
