#include "localization/L10nFailure.h"

#include "localization/L10nCore.h"

namespace delver::L10n::Failure {

std::string readFailed(std::string_view what, std::string_view reason) {
    return fill(pick("Reading {1} failed: {2}", "{1} lezen mislukt: {2}",
                     "Lesen von {1} fehlgeschlagen: {2}", "Échec de la lecture de {1} : {2}",
                     "Error al leer {1}: {2}"),
                {what, reason});
}

std::string writeFailed(std::string_view what, std::string_view reason) {
    return fill(pick("Writing {1} failed: {2}", "Schrijven naar {1} mislukt: {2}",
                     "Schreiben von {1} fehlgeschlagen: {2}", "Échec de l'écriture de {1} : {2}",
                     "Error al escribir {1}: {2}"),
                {what, reason});
}

}  // namespace delver::L10n::Failure
