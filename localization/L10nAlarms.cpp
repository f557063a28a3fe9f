/*
 * Gives the texts of the alarms list in five languages, each chosen by pick from English, Dutch,
 * German, French and Spanish in that order, with counts built through fill and number.
 */
#include "localization/L10nAlarms.h"

#include "localization/L10nCore.h"

namespace delver::L10n::Alarms {

// pick takes the five texts in the fixed order en, nl, de, fr, es, so an argument out of place
// shows up under the wrong language.
std::string title() {
    return pick("Alarms", "Alarmen", "Alarme", "Alarmes", "Alarmas");
}

// Calls title() rather than repeating the five words, so a change in title() reaches the button
// too.
std::string alarmsButton() {
    return title();
}

std::string showAlarmsHelp() {
    return pick(
        "Show the objects of the selected device that are in alarm or have an unacknowledged "
        "event",
        "Toon de objecten van het geselecteerde apparaat die in alarm staan of een "
        "niet-bevestigde melding hebben",
        "Die Objekte des ausgewählten Geräts anzeigen, die sich im Alarmzustand befinden oder "
        "eine unquittierte Meldung haben",
        "Afficher les objets de l'appareil sélectionné qui sont en alarme ou ont un événement non "
        "acquitté",
        "Mostrar los objetos del dispositivo seleccionado que están en alarma o tienen un evento "
        "sin reconocer");
}

std::string noAlarms() {
    return pick("No alarms or unacknowledged events.", "Geen alarmen of niet-bevestigde meldingen.",
                "Keine Alarme oder unquittierten Meldungen.",
                "Aucune alarme ni aucun événement non acquitté.",
                "No hay alarmas ni eventos sin reconocer.");
}

// GetEventInformation and the flag names `in-alarm` and `fault` are BACnet names and stay
// untranslated in every language.
std::string fallbackNote() {
    return pick(
        "This device does not know GetEventInformation. Below are the objects whose status flags "
        "report `in-alarm` or `fault`.",
        "Dit apparaat kent GetEventInformation niet. Hieronder staan de objecten waarvan de "
        "statusvlaggen `in-alarm` of `fault` melden.",
        "Dieses Gerät kennt GetEventInformation nicht. Unten stehen die Objekte, deren "
        "Statusflags `in-alarm` oder `fault` melden.",
        "Cet appareil ne connaît pas GetEventInformation. Ci-dessous figurent les objets dont les "
        "indicateurs d'état signalent `in-alarm` ou `fault`.",
        "Este dispositivo no conoce GetEventInformation. Abajo están los objetos cuyos "
        "indicadores de estado señalan `in-alarm` o `fault`.");
}

std::string unacknowledged() {
    return pick("Unacknowledged", "Niet bevestigd", "Unquittiert", "Non acquitté", "Sin reconocer");
}

std::string acknowledged() {
    return pick("Acknowledged", "Bevestigd", "Quittiert", "Acquitté", "Reconocido");
}

std::string rowHelp() {
    return pick("Click to show the object", "Klik om het object te tonen",
                "Klicken, um das Objekt anzuzeigen", "Cliquer pour afficher l'objet",
                "Haga clic para mostrar el objeto");
}

// Only n == 1 takes the fixed singular text, which writes the digit 1 itself and never calls
// number.
std::string eventCount(std::int64_t n) {
    if (n == 1) {
        return pick("1 event", "1 melding", "1 Meldung", "1 événement", "1 evento");
    }
    // Every other n, including 0, fills {1} with number(n): n = 3 gives "3 events" in English and
    // n = 0 gives "0 events".
    return fill(
        pick("{1} events", "{1} meldingen", "{1} Meldungen", "{1} événements", "{1} eventos"),
        {number(n)});
}

}  // namespace delver::L10n::Alarms
