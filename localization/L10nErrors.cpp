/*
 * Texts for the generic error alert and for a failed save.
 */
#include "localization/L10nErrors.h"

#include "localization/L10nCore.h"

namespace delver::L10n::Errors {

std::string alertTitle() {
    return pick("Something went wrong", "Er ging iets mis", "Etwas ist schiefgelaufen",
                "Un problème est survenu", "Algo ha salido mal");
}

std::string okButton() {
    return "OK";
}

// The reason is inserted after the colon as given; only the French pattern has a space before the
// colon.
std::string saveFailed(std::string_view reason) {
    return fill(pick("Saving failed: {1}", "Opslaan mislukt: {1}", "Sichern fehlgeschlagen: {1}",
                     "Échec de l'enregistrement : {1}", "Error al guardar: {1}"),
                {reason});
}

}  // namespace delver::L10n::Errors
