/*
 * Builds the help topic on change-of-value subscriptions, trend logs, schedules and alarms in one
 * of five languages. The topic is four heading and paragraph pairs, eight blocks in all. Each text
 * is picked from a Wording by the Say bound to the requested language. Only the title and the
 * block texts vary with the language; the id and the symbol name are fixed literals, and the
 * symbol is the same one the graph topic uses. The COV heading reads the same in every language,
 * so that block compares and hashes alike whichever language is asked for.
 */
#include "localization/HelpTopicsContent.h"

namespace delver::help {

// Returns a new topic on each call; nothing is cached. The Wording fields are string views over
// string literals, so they stay valid for the whole run, and say copies the chosen one into the
// topic's own std::string. A field left out of a designated Wording is an empty view, so that
// language would silently get an empty text with no compile error. Each long text is split into
// adjacent literals that the compiler joins with nothing between them, so every piece but the last
// must end in a blank or two words run together.
HelpTopic covTrendsTopic(Language language) {
    // Say holds only the language, so this one value serves every text of the topic. Each
    // designated Wording must list its fields in the order en, nl, de, fr, es, the order they are
    // declared in, or the code does not compile. Reordering them to group languages differently is
    // therefore not possible; a missing language is allowed and yields an empty text.
    const Say say{language};
    // Fields are given by position in HelpTopic's order: id, title, symbol, blocks. Block order is
    // both display and search order: for English, searchText begins "COV, trends, schedules and
    // alarms COV With **COV** (change of value)", that is, the title, then the first heading and
    // paragraph, with the Markdown marks kept. Code spans such as `trend-log` and `log-buffer`
    // stay unchanged in all five languages. Bold words quote control labels in each language's own
    // wording, such as Stop, Stoppen, Arrêter and Detener, so a changed label must be edited in
    // all five texts.
    return HelpTopic{
        "cov-trends",
        say({
            .en = "COV, trends, schedules and alarms",
            .nl = "COV, trends, schema's en alarmen",
            .de = "COV, Trends, Zeitpläne und Alarme",
            .fr = "COV, tendances, programmes et alarmes",
            .es = "COV, tendencias, horarios y alarmas",
        }),
        "chart.xyaxis.line",
        {
            HelpBlock::heading(say({
                .en = "COV",
                .nl = "COV",
                .de = "COV",
                .fr = "COV",
                .es = "COV",
            })),
            HelpBlock::paragraph(say({
                .en = "With **COV** (change of value) the device itself reports every change of an "
                      "object. Switch it on above the properties or in an object's context menu; a "
                      "subscribed object gets a small bolt next to its value. The subscription is "
                      "renewed automatically; after **Stop** it expires within five minutes.",
                .nl = "Met **COV** (change of value) meldt het apparaat zelf elke verandering van "
                      "een object. Je zet het aan boven de eigenschappen of in het contextmenu van "
                      "een object; een geabonneerd object krijgt een klein bliksemschichtje naast "
                      "zijn waarde. Het abonnement wordt vanzelf vernieuwd; na **Stop** verloopt "
                      "het binnen vijf minuten.",
                .de = "Mit **COV** (Change of Value) meldet das Gerät selbst jede Änderung eines "
                      "Objekts. Sie schalten es über den Eigenschaften oder im Kontextmenü eines "
                      "Objekts ein; ein abonniertes Objekt erhält einen kleinen Blitz neben seinem "
                      "Wert. Das Abonnement wird automatisch erneuert; nach **Stoppen** läuft es "
                      "innerhalb von fünf Minuten ab.",
                .fr = "Avec **COV** (change of value), l'appareil signale lui-même chaque "
                      "changement d'un objet. Activez-le au-dessus des propriétés ou dans le menu "
                      "contextuel d'un objet ; un objet abonné reçoit un petit éclair à côté de sa "
                      "valeur. L'abonnement est renouvelé automatiquement ; après **Arrêter**, il "
                      "expire en moins de cinq minutes.",
                .es = "Con **COV** (change of value) el propio dispositivo comunica cada cambio de "
                      "un objeto. Se activa encima de las propiedades o en el menú contextual de "
                      "un objeto; un objeto suscrito lleva un pequeño rayo junto a su valor. La "
                      "suscripción se renueva sola; después de **Detener** caduca en menos de "
                      "cinco minutos.",
            })),
            HelpBlock::heading(say({
                .en = "Trend logs",
                .nl = "Trendlogs",
                .de = "Trendaufzeichnungen",
                .fr = "Journaux de tendance",
                .es = "Registros de tendencias",
            })),
            HelpBlock::paragraph(say({
                .en = "For an object of type `trend-log` (TL), the **Trend** tab reads the newest "
                      "records from the `log-buffer`, draws them as a chart and lists them. "
                      "**CSV…** saves them for a spreadsheet.",
                .nl = "Voor een object van het type `trend-log` (TL) leest het tabblad **Trend** "
                      "de nieuwste records uit de `log-buffer`, tekent ze als grafiek en toont ze "
                      "in een lijst. **CSV…** bewaart ze voor een spreadsheet.",
                .de = "Bei einem Objekt vom Typ `trend-log` (TL) liest der Reiter **Trend** die "
                      "neuesten Einträge aus dem `log-buffer`, zeichnet sie als Diagramm und "
                      "listet sie auf. **CSV…** speichert sie für eine Tabellenkalkulation.",
                .fr = "Pour un objet de type `trend-log` (TL), l'onglet **Tendance** lit les "
                      "enregistrements les plus récents du `log-buffer`, les trace en graphique et "
                      "les liste. **CSV…** les enregistre pour un tableur.",
                .es = "Para un objeto de tipo `trend-log` (TL), la pestaña **Tendencia** lee los "
                      "registros más recientes del `log-buffer`, los dibuja en un gráfico y los "
                      "lista. **CSV…** los guarda para una hoja de cálculo.",
            })),
            HelpBlock::heading(say({
                .en = "Schedules",
                .nl = "Schema's",
                .de = "Zeitpläne",
                .fr = "Programmes horaires",
                .es = "Horarios",
            })),
            HelpBlock::paragraph(say({
                .en = "For an object of type `schedule` (SCH), the **Schedule** tab shows the "
                      "weekly schedule: for each day the switching times and the value that starts "
                      "at each. The schedule is only shown; it cannot be changed here.",
                .nl = "Voor een object van het type `schedule` (SCH) toont het tabblad **Schema** "
                      "het weekschema: per dag de schakeltijden en de waarde die dan ingaat. Het "
                      "schema wordt alleen getoond; wijzigen kan hier niet.",
                .de = "Bei einem Objekt vom Typ `schedule` (SCH) zeigt der Reiter **Zeitplan** den "
                      "Wochenplan: je Tag die Schaltzeiten und den Wert, der dann beginnt. Der "
                      "Zeitplan wird nur angezeigt und lässt sich hier nicht ändern.",
                .fr = "Pour un objet de type `schedule` (SCH), l'onglet **Programme** affiche le "
                      "programme hebdomadaire : pour chaque jour, les heures de commutation et la "
                      "valeur qui commence alors. Le programme est seulement affiché ; il ne peut "
                      "pas être modifié ici.",
                .es = "Para un objeto de tipo `schedule` (SCH), la pestaña **Horario** muestra el "
                      "horario semanal: para cada día, las horas de conmutación y el valor que "
                      "empieza entonces. El horario solo se muestra; aquí no se puede cambiar.",
            })),
            HelpBlock::heading(say({
                .en = "Alarms",
                .nl = "Alarmen",
                .de = "Alarme",
                .fr = "Alarmes",
                .es = "Alarmas",
            })),
            HelpBlock::paragraph(say({
                .en = "**Alarms** in the second bar asks the selected device which objects are in "
                      "alarm or have an unacknowledged event. Click a row to go to the object. "
                      "Alarms cannot be acknowledged with BACnet Delver.",
                .nl =
                    "**Alarmen** in de tweede balk vraagt het geselecteerde apparaat welke "
                    "objecten in alarm staan of een onbevestigde melding hebben. Klik op een regel "
                    "om naar het object te gaan. Alarmen bevestigen kan niet met BACnet Delver.",
                .de =
                    "**Alarme** in der zweiten Leiste fragt das ausgewählte Gerät, welche Objekte "
                    "im Alarm sind oder ein unquittiertes Ereignis haben. Ein Klick auf eine Zeile "
                    "führt zum Objekt. Alarme lassen sich mit BACnet Delver nicht quittieren.",
                .fr = "**Alarmes** dans la deuxième barre demande à l'appareil sélectionné quels "
                      "objets sont en alarme ou ont un événement non acquitté. Cliquez sur une "
                      "ligne pour aller à l'objet. Les alarmes ne peuvent pas être acquittées avec "
                      "BACnet Delver.",
                .es =
                    "**Alarmas** en la segunda barra pregunta al dispositivo seleccionado qué "
                    "objetos están en alarma o tienen un evento sin reconocer. Haga clic en una "
                    "fila para ir al objeto. Las alarmas no se pueden reconocer con BACnet Delver.",
            })),
        },
    };
}

}  // namespace delver::help
