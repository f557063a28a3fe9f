/*
 * Returns the settings texts for requests, discovery and value refresh, each chosen by pick from
 * five wordings in the Language enum's order. Texts that carry a number are built from number in
 * two ways: the unit texts join it directly to a fixed suffix that no language changes, while
 * refreshEvery puts it into a translated pattern through fill.
 */
#include "localization/L10nSettings.h"

#include "localization/L10nCore.h"

namespace delver::L10n::Settings {

std::string requestsSection() {
    return pick("Requests", "Verzoeken", "Anfragen", "Requêtes", "Peticiones");
}

std::string responseTimeout() {
    return pick("Response timeout", "Time-out voor antwoord", "Zeitlimit für Antwort",
                "Délai de réponse", "Tiempo de espera");
}

std::string responseTimeoutHelp() {
    return pick(
        "How long the app waits for an answer before it sends the request again. Devices behind "
        "an MS/TP router often need more time.",
        "Hoe lang de app op een antwoord wacht voordat hij het verzoek opnieuw stuurt. Apparaten "
        "achter een MS/TP-router hebben vaak meer tijd nodig.",
        "Wie lange die App auf eine Antwort wartet, bevor sie die Anfrage erneut sendet. Geräte "
        "hinter einem MS/TP-Router brauchen oft mehr Zeit.",
        "Durée pendant laquelle l'application attend une réponse avant de renvoyer la requête. Les "
        "appareils derrière un routeur MS/TP ont souvent besoin de plus de temps.",
        "Cuánto espera la aplicación una respuesta antes de volver a enviar la petición. Los "
        "dispositivos detrás de un router MS/TP suelen necesitar más tiempo.");
}

std::string retries() {
    return pick("Retries", "Herhalingen", "Wiederholungen", "Nouvelles tentatives", "Reintentos");
}

// For n = 250 this gives the number's text followed by " ms"; the blank comes from the suffix, not
// from numberWithUnit.
std::string milliseconds(std::int64_t n) {
    return numberWithUnit(n, " ms");
}

std::string seconds(std::int64_t n) {
    return numberWithUnit(n, " s");
}

// Declared in the header, so milliseconds and seconds above can call it although it is defined
// after them.
std::string numberWithUnit(std::int64_t n, std::string_view unit) {
    return number(n).append(unit);
}

std::string discoverySection() {
    return pick("Discovery", "Zoeken naar apparaten", "Gerätesuche", "Recherche d'appareils",
                "Búsqueda de dispositivos");
}

std::string limitRangeToggle() {
    return pick("Only these instance numbers", "Alleen deze instancenummers",
                "Nur diese Instanznummern", "Seulement ces numéros d'instance",
                "Solo estos números de instancia");
}

std::string rangeFrom() {
    return pick("From", "Van", "Von", "De", "Desde");
}

std::string rangeUpTo() {
    return pick("Up to", "Tot en met", "Bis", "Jusqu'à", "Hasta");
}

std::string limitRangeNote() {
    return pick("On a large network only the devices you are looking for answer.",
                "Op een groot netwerk antwoorden alleen de apparaten die je zoekt.",
                "In einem großen Netzwerk antworten nur die Geräte, die Sie suchen.",
                "Sur un grand réseau, seuls les appareils que vous cherchez répondent.",
                "En una red grande solo responden los dispositivos que busca.");
}

// The bounds are written into each wording as plain digits rather than through number, so they
// look the same in every language and a different limit has to be edited in all five wordings.
std::string invalidRangeNote() {
    return pick("Enter two numbers from 0 to 4194303, the first not above the second.",
                "Vul twee getallen van 0 tot en met 4194303 in, het eerste niet hoger dan het "
                "tweede.",
                "Geben Sie zwei Zahlen von 0 bis 4194303 ein, die erste nicht größer als die "
                "zweite.",
                "Saisissez deux nombres de 0 à 4194303, le premier pas plus grand que le second.",
                "Introduzca dos números de 0 a 4194303, el primero no mayor que el segundo.");
}

std::string valuesSection() {
    return pick("Values", "Waarden", "Werte", "Valeurs", "Valores");
}

std::string refreshInterval() {
    return pick("Refresh", "Verversen", "Aktualisierung", "Actualisation", "Actualización");
}

std::string refreshOff() {
    return pick("Off", "Uit", "Aus", "Désactivé", "Desactivado");
}

// The count goes through number and then fill into the {1} marker, so 30 yields the language's
// pattern with 30 in place of {1}, as in Every 30 s.
std::string refreshEvery(std::int64_t seconds) {
    return fill(pick("Every {1} s", "Elke {1} s", "Alle {1} s", "Toutes les {1} s", "Cada {1} s"),
                {number(seconds)});
}

std::string refreshNote() {
    return pick("How often the values of the selected device are read again.",
                "Hoe vaak de waarden van het geselecteerde apparaat opnieuw worden gelezen.",
                "Wie oft die Werte des ausgewählten Geräts erneut gelesen werden.",
                "Fréquence à laquelle les valeurs de l'appareil sélectionné sont relues.",
                "Con qué frecuencia se vuelven a leer los valores del dispositivo seleccionado.");
}

}  // namespace delver::L10n::Settings
