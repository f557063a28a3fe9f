/*
 * Gives the texts for change-of-value subscriptions in five languages through pick, and
 * subscribeFailed builds its message through fill.
 */
#include "localization/L10nCOV.h"

#include "localization/L10nCore.h"

namespace delver::L10n::COV {

// Returns the plain literal "COV" without pick, so it reads the same in every language.
std::string title() {
    return "COV";
}

// The term "change of value" stays in English inside each translation, beside the translated
// sentence.
std::string toggleHelp() {
    return pick(
        "Have the device report every change of this object at once (change of value), instead "
        "of waiting for the next refresh",
        "Laat het apparaat elke wijziging van dit object meteen melden (change of value), in "
        "plaats van te wachten op de volgende verversing",
        "Das Gerät jede Änderung dieses Objekts sofort melden lassen (Change of Value), statt auf "
        "die nächste Aktualisierung zu warten",
        "Faire signaler par l'appareil chaque changement de cet objet immédiatement (change of "
        "value), au lieu d'attendre la prochaine actualisation",
        "Hacer que el dispositivo notifique al instante cada cambio de este objeto (change of "
        "value), en lugar de esperar a la próxima actualización");
}

std::string subscribedHelp() {
    return pick("Changes are reported at once (COV)", "Wijzigingen worden meteen gemeld (COV)",
                "Änderungen werden sofort gemeldet (COV)",
                "Les changements sont signalés immédiatement (COV)",
                "Los cambios se notifican al instante (COV)");
}

std::string subscribeButton() {
    return pick("Subscribe to Changes (COV)", "Abonneren op wijzigingen (COV)",
                "Änderungen abonnieren (COV)", "S'abonner aux changements (COV)",
                "Suscribirse a los cambios (COV)");
}

std::string unsubscribeButton() {
    return pick("Cancel Subscription (COV)", "Abonnement opzeggen (COV)",
                "Abonnement beenden (COV)", "Annuler l'abonnement (COV)",
                "Cancelar suscripción (COV)");
}

// fill puts what at {1} and reason at {2}, in the order of the list, so each language can place
// them where its grammar needs. With what "AI 3" and reason "timeout", the English text reads
// "Subscribing to AI 3 failed: timeout".
std::string subscribeFailed(std::string_view what, std::string_view reason) {
    return fill(pick("Subscribing to {1} failed: {2}", "Abonneren op {1} mislukt: {2}",
                     "Abonnieren von {1} fehlgeschlagen: {2}", "Échec de l'abonnement à {1} : {2}",
                     "Error al suscribirse a {1}: {2}"),
                {what, reason});
}

}  // namespace delver::L10n::COV
