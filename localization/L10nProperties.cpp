/*
 * Returns the properties panel's texts: its title and column, the prompt when nothing is chosen,
 * and the write area with its value field, priority choice, write and release buttons and their
 * tips. Wordings come in the order English, Dutch, German, French, Spanish; only writeTo and
 * startFirstHelp fill slots.
 */
#include "localization/L10nProperties.h"

#include "localization/L10nCore.h"
#include "localization/Shortcuts.h"

namespace delver::L10n::Properties {

std::string title() {
    return pick("Properties", "Eigenschappen", "Eigenschaften", "Propriétés", "Propiedades");
}

std::string propertyColumn() {
    return pick("Property", "Eigenschap", "Eigenschaft", "Propriété", "Propiedad");
}

std::string selectObject() {
    return pick("Select an object to see and write all its properties.",
                "Selecteer een object om al zijn eigenschappen te zien en te schrijven.",
                "Wählen Sie ein Objekt, um alle seine Eigenschaften zu sehen und zu schreiben.",
                "Sélectionnez un objet pour voir et écrire toutes ses propriétés.",
                "Seleccione un objeto para ver y escribir todas sus propiedades.");
}

// Placeholder text for the empty value field.
std::string newValuePlaceholder() {
    return pick("New value", "Nieuwe waarde", "Neuer Wert", "Nouvelle valeur", "Nuevo valor");
}

// The property name goes into {1} as given; writeTo("Setpoint") gives "Write to Setpoint" in
// English.
std::string writeTo(std::string_view property) {
    return fill(pick("Write to {1}", "Schrijf naar {1}", "Schreiben in {1}", "Écrire dans {1}",
                     "Escribir en {1}"),
                {property});
}

std::string priority() {
    return pick("Priority", "Prioriteit", "Priorität", "Priorité", "Prioridad");
}

// Label for the no-priority choice; priorityHelp explains that the device then uses 16.
std::string noPriority() {
    return pick("None", "Geen", "Keine", "Aucune", "Ninguna");
}

// The numbers 1, 8 and 16 are written into each wording rather than filled, so all five must
// change together if the text changes.
std::string priorityHelp() {
    return pick(
        "Outputs and commandable values have 16 priorities (1 is the highest). 8 is manual "
        "operation; without a priority the device uses 16.",
        "Uitgangen en stuurbare waarden hebben 16 prioriteiten (1 is de hoogste). 8 is "
        "handbediening; zonder prioriteit gebruikt het apparaat 16.",
        "Ausgänge und kommandierbare Werte haben 16 Prioritäten (1 ist die höchste). 8 ist "
        "Handbedienung; ohne Priorität verwendet das Gerät 16.",
        "Les sorties et les valeurs commandables ont 16 priorités (1 est la plus haute). 8 "
        "correspond à la commande manuelle ; sans priorité, l'appareil utilise 16.",
        "Las salidas y los valores comandables tienen 16 prioridades (1 es la más alta). 8 es el "
        "mando manual; sin prioridad, el dispositivo usa 16.");
}

std::string writeButton() {
    return pick("Write", "Schrijven", "Schreiben", "Écrire", "Escribir");
}

// The key is written into each wording rather than taken from Shortcuts, and its name differs:
// Return, Enter, Eingabetaste, Entrée, Intro.
std::string writeHelp() {
    return pick(
        "Send the value to the device (Return)", "Stuur de waarde naar het apparaat (Enter)",
        "Den Wert an das Gerät senden (Eingabetaste)", "Envoyer la valeur à l'appareil (Entrée)",
        "Enviar el valor al dispositivo (Intro)");
}

std::string releaseButton() {
    return pick("Release", "Vrijgeven", "Freigeben", "Libérer", "Liberar");
}

// Counterpart of writeHelp: names NULL as the value written, at the same chosen priority.
std::string releaseHelp() {
    return pick(
        "Write NULL at the chosen priority, so a lower priority or the default value takes over "
        "again",
        "Schrijf NULL op de gekozen prioriteit, zodat een lagere prioriteit of de standaardwaarde "
        "het weer overneemt",
        "NULL auf der gewählten Priorität schreiben, damit eine niedrigere Priorität oder der "
        "Standardwert wieder übernimmt",
        "Écrire NULL à la priorité choisie, pour qu'une priorité plus basse ou la valeur par "
        "défaut reprenne la main",
        "Escribir NULL en la prioridad elegida, para que una prioridad más baja o el valor por "
        "defecto vuelva a tomar el control");
}

// Carries no slot, so it names neither the rejected value nor the property.
std::string valueDoesNotFit() {
    return pick("This value does not fit the type of the property.",
                "Deze waarde past niet bij het type van de eigenschap.",
                "Dieser Wert passt nicht zum Typ der Eigenschaft.",
                "Cette valeur ne correspond pas au type de la propriété.",
                "Este valor no se ajusta al tipo de la propiedad.");
}

// Shortcuts::startStop fills {1}, the same item Notice::readyText() uses, so both point to the one
// start command.
std::string startFirstHelp() {
    return fill(pick("Start the delver first ({1}) to write.",
                     "Start BACnet Delver eerst ({1}) om te schrijven.",
                     "Starten Sie BACnet Delver zuerst ({1}), um zu schreiben.",
                     "Démarrez d'abord BACnet Delver ({1}) pour écrire.",
                     "Inicie primero BACnet Delver ({1}) para escribir."),
                {Shortcuts::startStop});
}

}  // namespace delver::L10n::Properties
