/*
 * Returns the two state words, running and stopped, each picked from five wordings in Language
 * order.
 */
#include "localization/L10nState.h"

#include "localization/L10nCore.h"

namespace delver::L10n::State {

std::string running() {
    return pick("Running", "Actief", "Aktiv", "Actif", "Activo");
}

std::string stopped() {
    return pick("Stopped", "Gestopt", "Gestoppt", "Arrêté", "Detenido");
}

}  // namespace delver::L10n::State
