/*
 * Returns the object table's column names and its two empty-state messages. Each is picked from
 * English, Dutch, German, French and Spanish wordings, with no slots to fill.
 */
#include "localization/L10nObjects.h"

#include "localization/L10nCore.h"

namespace delver::L10n::Objects {

// English, Dutch and French share the word "Type", which is repeated in each of those positions.
std::string typeColumn() {
    return pick("Type", "Type", "Typ", "Type", "Tipo");
}

std::string numberColumn() {
    return pick("No.", "Nr.", "Nr.", "N°", "N.º");
}

std::string nameColumn() {
    return pick("Name", "Naam", "Name", "Nom", "Nombre");
}

std::string valueColumn() {
    return pick("Value", "Waarde", "Wert", "Valeur", "Valor");
}

std::string unitColumn() {
    return pick("Unit", "Eenheid", "Einheit", "Unité", "Unidad");
}

std::string statusColumn() {
    return pick("Status", "Status", "Status", "État", "Estado");
}

std::string descriptionColumn() {
    return pick("Description", "Beschrijving", "Beschreibung", "Description", "Descripción");
}

// Prompt for when no device is chosen; noObjectsMatch covers a chosen device whose objects the
// filter hides entirely.
std::string selectDevice() {
    return pick("Select a device on the left to see its objects.",
                "Selecteer links een apparaat om zijn objecten te zien.",
                "Wählen Sie links ein Gerät, um seine Objekte zu sehen.",
                "Sélectionnez un appareil à gauche pour voir ses objets.",
                "Seleccione un dispositivo a la izquierda para ver sus objetos.");
}

std::string noObjectsMatch() {
    return pick("No objects match this filter.", "Geen objecten voldoen aan dit filter.",
                "Keine Objekte passen zu diesem Filter.", "Aucun objet ne correspond à ce filtre.",
                "Ningún objeto coincide con este filtro.");
}

}  // namespace delver::L10n::Objects
