/*
 * Builds the Keyboard shortcuts help topic as a single table, with one row per shortcut, in the
 * requested language. Each row joins a member of Shortcuts, from the included Shortcuts header,
 * with a label given in five languages. A Say made from the language turns the title and the
 * labels into that language. The function holds no state, and every call builds a new topic.
 */
#include "localization/HelpTopicsContent.h"
#include "localization/Shortcuts.h"

namespace delver::help {

// The id "shortcuts" and the string "keyboard" stay literal in every language; only the title and
// the row labels depend on the language.
HelpTopic shortcutsTopic(Language language) {
    // say.row is used here rather than say(...) so that each label travels with its Shortcuts
    // member. The key combination itself is not written in this file; the label is the only part
    // translated here.
    const Say say{language};
    // The table holds ten rows, from start/stop down to help, and keeps the order in which they
    // are listed. A new member of Shortcuts gets no row by itself: it needs its own say.row entry
    // here with all five labels. A removed member must lose its row too, or this file no longer
    // compiles.
    return HelpTopic{
        "shortcuts",
        say({
            .en = "Keyboard shortcuts",
            .nl = "Toetscombinaties",
            .de = "Tastaturkurzbefehle",
            .fr = "Raccourcis clavier",
            .es = "Atajos de teclado",
        }),
        "keyboard",
        {
            HelpBlock::table({
                say.row(Shortcuts::startStop,
                        {
                            .en = "Start or stop",
                            .nl = "Starten of stoppen",
                            .de = "Starten oder stoppen",
                            .fr = "Démarrer ou arrêter",
                            .es = "Iniciar o detener",
                        }),
                say.row(Shortcuts::findDevices,
                        {
                            .en = "Find devices",
                            .nl = "Apparaten zoeken",
                            .de = "Geräte suchen",
                            .fr = "Rechercher les appareils",
                            .es = "Buscar dispositivos",
                        }),
                say.row(Shortcuts::refreshValues,
                        {
                            .en = "Refresh values now",
                            .nl = "Waarden nu verversen",
                            .de = "Werte jetzt aktualisieren",
                            .fr = "Actualiser les valeurs maintenant",
                            .es = "Actualizar los valores ahora",
                        }),
                say.row(Shortcuts::exportObjects,
                        {
                            .en = "Export the objects as CSV",
                            .nl = "De objecten exporteren als CSV",
                            .de = "Die Objekte als CSV exportieren",
                            .fr = "Exporter les objets en CSV",
                            .es = "Exportar los objetos como CSV",
                        }),
                say.row(Shortcuts::togglePlotter,
                        {
                            .en = "Show or hide the graph",
                            .nl = "De grafiek tonen of verbergen",
                            .de = "Das Diagramm ein- oder ausblenden",
                            .fr = "Afficher ou masquer le graphique",
                            .es = "Mostrar u ocultar el gráfico",
                        }),
                say.row(Shortcuts::toggleLog,
                        {
                            .en = "Show or hide the log",
                            .nl = "De log tonen of verbergen",
                            .de = "Das Protokoll ein- oder ausblenden",
                            .fr = "Afficher ou masquer le journal",
                            .es = "Mostrar u ocultar el registro",
                        }),
                say.row(Shortcuts::saveLog,
                        {
                            .en = "Save the log",
                            .nl = "De log opslaan",
                            .de = "Das Protokoll sichern",
                            .fr = "Enregistrer le journal",
                            .es = "Guardar el registro",
                        }),
                say.row(Shortcuts::clearLog,
                        {
                            .en = "Clear the log",
                            .nl = "De log wissen",
                            .de = "Das Protokoll löschen",
                            .fr = "Effacer le journal",
                            .es = "Borrar el registro",
                        }),
                say.row(Shortcuts::findInLog,
                        {
                            .en = "Find in the log",
                            .nl = "Zoeken in de log",
                            .de = "Im Protokoll suchen",
                            .fr = "Rechercher dans le journal",
                            .es = "Buscar en el registro",
                        }),
                say.row(Shortcuts::help,
                        {
                            .en = "This help",
                            .nl = "Deze help",
                            .de = "Diese Hilfe",
                            .fr = "Cette aide",
                            .es = "Esta ayuda",
                        }),
            }),
        },
    };
}

}  // namespace delver::help
