/*
 * Returns the weekly-schedule tab's texts, each chosen by pick from five wordings listed in the
 * Language enum's order: English, Dutch, German, French, Spanish. Weekday names sit in one fixed
 * seven-entry array per language, and weekday indexes all five arrays at the same position.
 */
#include "localization/L10nSchedule.h"

#include <array>
#include <string_view>

#include "localization/L10nCore.h"

namespace delver::L10n::Schedule {

std::string noWeeklySchedule() {
    return pick("This object has no weekly schedule.", "Dit object heeft geen weekschema.",
                "Dieses Objekt hat keinen Wochenplan.",
                "Cet objet n'a pas de programme hebdomadaire.",
                "Este objeto no tiene horario semanal.");
}

std::string noSwitchingTimes() {
    return pick("No switching times", "Geen schakeltijden", "Keine Schaltzeiten",
                "Aucun horaire de commutation", "Sin horas de conmutación");
}

// The backquoted property names stay the same in all five wordings; only the text around them is
// translated.
std::string weeklyScheduleNote() {
    return pick(
        "The weekly schedule (`weekly-schedule`). Exceptions are in `exception-schedule` under "
        "the properties.",
        "Het weekschema (`weekly-schedule`). Uitzonderingen staan in `exception-schedule` bij de "
        "eigenschappen.",
        "Der Wochenplan (`weekly-schedule`). Ausnahmen stehen in `exception-schedule` unter den "
        "Eigenschaften.",
        "Le programme hebdomadaire (`weekly-schedule`). Les exceptions se trouvent dans "
        "`exception-schedule` parmi les propriétés.",
        "El horario semanal (`weekly-schedule`). Las excepciones están en `exception-schedule`, "
        "entre las propiedades.");
}

namespace {

using Week = std::array<std::string_view, 7>;

// Each array runs Monday to Sunday, so position 0 is Monday in every language and the five arrays
// must stay in step.
constexpr Week english{"Monday", "Tuesday",  "Wednesday", "Thursday",
                       "Friday", "Saturday", "Sunday"};
constexpr Week dutch{"Maandag", "Dinsdag",  "Woensdag", "Donderdag",
                     "Vrijdag", "Zaterdag", "Zondag"};
constexpr Week german{"Montag",  "Dienstag", "Mittwoch", "Donnerstag",
                      "Freitag", "Samstag",  "Sonntag"};
constexpr Week french{"Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi", "Samedi", "Dimanche"};
constexpr Week spanish{"Lunes", "Martes", "Miércoles", "Jueves", "Viernes", "Sábado", "Domingo"};

}  // namespace

std::string weekday(std::int64_t index) {
    // Rejecting the range before the cast keeps a negative index from wrapping to a huge size_t;
    // index 2 gives Wednesday or Woensdag, while 7 or -1 give the empty text.
    if (index < 0 || index >= 7) {
        return {};
    }
    const auto i = static_cast<std::size_t>(index);
    return pick(english[i], dutch[i], german[i], french[i], spanish[i]);
}

}  // namespace delver::L10n::Schedule
