/*
 * Turns failures into texts. readFailed() and writeFailed() combine what failed with a reason, and
 * onDevice() adds the device to the what. requestFailureText() chooses a sentence for the
 * alternative a RequestFailure holds. Its result can serve as the reason of the first two, so a
 * full message is built inside out, for example readFailed(onDevice(what, device),
 * requestFailureText(failure)).
 */
#include "localization/L10nFailure.h"

#include <type_traits>
#include <variant>

#include "localization/L10nCore.h"
#include "protocol/BACnetNames.h"

namespace delver::L10n::Failure {

// what fills {1} and reason fills {2}. Dutch puts what first, while the other languages place it
// after the verb; fill() handles either order.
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

// The result is meant as the what of another failure text, so its placeholders are already filled
// by the time it is inserted there.
std::string onDevice(std::string_view what, std::string_view device) {
    return fill(pick("{1} on {2}", "{1} van {2}", "{1} auf {2}", "{1} sur {2}", "{1} en {2}"),
                {what, device});
}

// std::visit calls the generic lambda with the alternative failure.storage() holds. The if
// constexpr chain keeps exactly one branch for each alternative type.
std::string requestFailureText(const RequestFailure& failure) {
    return std::visit(
        [](const auto& payload) -> std::string {
            using Case = std::decay_t<decltype(payload)>;
            // Error carries two numbers, errorClass and errorCode. BACnetNames turns each into a
            // name before they fill {1} and {2}.
            if constexpr (std::is_same_v<Case, RequestFailure::Error>) {
                return fill(pick("The device reports an error ({1}, {2}).",
                                 "Het apparaat meldt een fout ({1}, {2}).",
                                 "Das Gerät meldet einen Fehler ({1}, {2}).",
                                 "L'appareil signale une erreur ({1}, {2}).",
                                 "El dispositivo informa de un error ({1}, {2})."),
                            {BACnetNames::errorClassName(payload.errorClass),
                             BACnetNames::errorCodeName(payload.errorCode)});
            } else if constexpr (std::is_same_v<Case, RequestFailure::Reject>) {
                // Reject and Abort each carry one reason number, which its own BACnetNames
                // function names.
                return fill(pick("The device rejects the request ({1}).",
                                 "Het apparaat wijst het verzoek af ({1}).",
                                 "Das Gerät weist die Anfrage zurück ({1}).",
                                 "L'appareil rejette la requête ({1}).",
                                 "El dispositivo rechaza la petición ({1})."),
                            {BACnetNames::rejectReasonName(payload.reason)});
            } else if constexpr (std::is_same_v<Case, RequestFailure::Abort>) {
                return fill(pick("The device aborts the request ({1}).",
                                 "Het apparaat breekt het verzoek af ({1}).",
                                 "Das Gerät bricht die Anfrage ab ({1}).",
                                 "L'appareil abandonne la requête ({1}).",
                                 "El dispositivo cancela la petición ({1})."),
                            {BACnetNames::abortReasonName(payload.reason)});
            } else if constexpr (std::is_same_v<Case, RequestFailure::SendFailed>) {
                // The send failure's own text goes in as given.
                return fill(pick("Sending failed: {1}.", "Verzenden mislukt: {1}.",
                                 "Senden fehlgeschlagen: {1}.", "Échec de l'envoi : {1}.",
                                 "Error al enviar: {1}."),
                            {payload.text});
            } else if constexpr (std::is_same_v<Case, RequestFailure::Timeout>) {
                // Timeout, Malformed, NotRunning and Busy carry nothing the text uses, so these
                // branches are plain pick() calls.
                return pick("No answer from the device.", "Geen antwoord van het apparaat.",
                            "Keine Antwort vom Gerät.", "Pas de réponse de l'appareil.",
                            "Sin respuesta del dispositivo.");
            } else if constexpr (std::is_same_v<Case, RequestFailure::Malformed>) {
                return pick(
                    "The answer is not valid BACnet.", "Het antwoord is geen geldige BACnet.",
                    "Die Antwort ist kein gültiges BACnet.",
                    "La réponse n'est pas du BACnet valide.", "La respuesta no es BACnet válido.");
            } else if constexpr (std::is_same_v<Case, RequestFailure::NotRunning>) {
                return pick("The delver is stopped.", "BACnet Delver is gestopt.",
                            "BACnet Delver ist gestoppt.", "BACnet Delver est arrêté.",
                            "BACnet Delver está detenido.");
            } else {
                // The final else takes whatever type is left. If RequestFailure gains an
                // alternative the chain does not name, this assertion stops compilation instead of
                // reporting that new case as too many waiting requests.
                static_assert(std::is_same_v<Case, RequestFailure::Busy>);
                return pick("Too many requests are waiting.", "Er staan te veel verzoeken open.",
                            "Zu viele Anfragen sind offen.", "Trop de requêtes sont en attente.",
                            "Hay demasiadas peticiones en espera.");
            }
        },
        failure.storage());
}

}  // namespace delver::L10n::Failure
