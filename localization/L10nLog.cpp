/*
 * Builds the log's lines, its warnings and the counter strip. Each function gives pick five
 * wordings in the order English, Dutch, German, French, Spanish. Functions that carry values pass
 * the picked pattern to fill with a list whose first item goes into {1}, the second into {2}, and
 * so on. Numbers go through number(), except in the three skipped-event warnings, which use
 * std::to_string.
 */
#include "localization/L10nLog.h"

#include <string>

#include "localization/L10nCore.h"
#include "localization/L10nState.h"
#include "localization/Shortcuts.h"

namespace delver::L10n::Log {

// The port goes through number() and the detail is inserted unchanged after the " · " separator,
// which every language keeps so the line splits the same way.
std::string started(std::uint16_t port, std::string_view detail) {
    return fill(pick("Started on UDP port {1} · {2}", "Gestart op UDP-poort {1} · {2}",
                     "Gestartet auf UDP-Port {1} · {2}", "Démarré sur le port UDP {1} · {2}",
                     "Iniciado en el puerto UDP {1} · {2}"),
                {number(port), detail});
}

// The busy port arrives already as text and goes in unchanged, while the own port is formatted by
// number(). In every language {1} is the busy port and {2} the port the questions leave from.
std::string portInUse(std::string_view port, std::uint16_t ownPort) {
    return fill(
        pick("Port {1} is already in use by another program on this computer; questions go out "
             "from port {2}, so the answers arrive here",
             "Poort {1} is op deze computer al in gebruik door een ander programma; vragen gaan "
             "uit vanaf poort {2}, zodat de antwoorden hier aankomen",
             "Port {1} wird auf diesem Computer bereits von einem anderen Programm verwendet; "
             "Anfragen gehen von Port {2} aus, damit die Antworten hier ankommen",
             "Le port {1} est déjà utilisé par un autre programme sur cet ordinateur ; les "
             "questions partent du port {2}, pour que les réponses arrivent ici",
             "El puerto {1} ya lo usa otro programa en este ordenador; las preguntas salen del "
             "puerto {2}, para que las respuestas lleguen aquí"),
        {port, number(ownPort)});
}

// Short phrase for the log, separate from the full sentence that Notice::noNetwork() returns.
std::string noNetwork() {
    return pick("no network", "geen netwerk", "kein Netzwerk", "aucun réseau", "sin red");
}

// Reuses the state label, so the log's word for stopped matches State::stopped() in every
// language.
std::string stopped() {
    return State::stopped();
}

// Another name for stopped(); both end in State::stopped(), so changing that one text changes all
// three.
std::string stoppedText() {
    return stopped();
}

// The instance is formatted by number() and the address is inserted as given; the Dutch, German,
// French and Spanish wordings keep the word "Device" untranslated.
std::string foundDevice(std::uint32_t instance, std::string_view address) {
    return fill(pick("Found device {1} at {2}", "Device {1} gevonden op {2}",
                     "Device {1} gefunden unter {2}", "Device {1} trouvé à {2}",
                     "Device {1} encontrado en {2}"),
                {number(instance), address});
}

// Shortcuts::toggleLog fills the parentheses, the same item in every language.
std::string showLogHelp() {
    return fill(pick("Show or hide the messages to and from the devices ({1})",
                     "Toon of verberg de berichten van en naar de apparaten ({1})",
                     "Die Nachrichten an und von den Geräten ein- oder ausblenden ({1})",
                     "Afficher ou masquer les messages vers et depuis les appareils ({1})",
                     "Mostrar u ocultar los mensajes hacia y desde los dispositivos ({1})"),
                {Shortcuts::toggleLog});
}

// Plain text with no slots, so it is returned straight from pick without fill.
std::string showRawHelp() {
    return pick("Show the bytes of each message as they travel over the network.",
                "Toon de bytes van elk bericht zoals ze over het netwerk gaan.",
                "Die Bytes jeder Nachricht so zeigen, wie sie über das Netzwerk gehen.",
                "Afficher les octets de chaque message tels qu'ils circulent sur le réseau.",
                "Mostrar los bytes de cada mensaje tal como viajan por la red.");
}

// Five counts in a fixed order: devices, requests, responses, no response and errors. Each goes
// through number() and lands in {1} to {5} in every language's pattern.
std::string counters(std::int64_t devices, std::int64_t requests, std::int64_t responses,
                     std::int64_t noResponse, std::int64_t errors) {
    return fill(
        pick("Devices {1} · Requests {2} · Responses {3} · No response {4} · Errors {5}",
             "Apparaten {1} · Verzoeken {2} · Antwoorden {3} · Geen antwoord {4} · "
             "Fouten {5}",
             "Geräte {1} · Anfragen {2} · Antworten {3} · Keine Antwort {4} · Fehler {5}",
             "Appareils {1} · Requêtes {2} · Réponses {3} · Sans réponse {4} · "
             "Erreurs {5}",
             "Dispositivos {1} · Peticiones {2} · Respuestas {3} · Sin respuesta {4} · "
             "Errores {5}"),
        {number(devices), number(requests), number(responses), number(noResponse), number(errors)});
}

// A literal outside pick, so every language gets the same short name.
std::string appShortName() {
    return "Delver";
}

// The count stands apart from the words, so one wording serves 1 as well as many.
std::string messagesNotShown(std::uint64_t count) {
    // std::to_string gives plain digits whatever the language; messagesNotShown(3) gives "Messages
    // not shown: 3 (the log could not keep up)" in English.
    return fill(pick("Messages not shown: {1} (the log could not keep up)",
                     "Berichten niet getoond: {1} (het log kon het niet bijhouden)",
                     "Nicht angezeigte Nachrichten: {1} (das Protokoll kam nicht mit)",
                     "Messages non affichés : {1} (le journal n'a pas pu suivre)",
                     "Mensajes no mostrados: {1} (el registro no pudo seguir el ritmo)"),
                {std::to_string(count)});
}

// Same shape as messagesNotShown: the count as plain digits in {1}, then the reason in brackets.
std::string changesNotApplied(std::uint64_t count) {
    return fill(pick("Changes of value not applied: {1} (the program could not keep up)",
                     "Waardewijzigingen niet verwerkt: {1} (het programma kon het niet bijhouden)",
                     "Nicht übernommene Wertänderungen: {1} (das Programm kam nicht mit)",
                     "Changements de valeur non appliqués : {1} (le programme n'a pas pu suivre)",
                     "Cambios de valor no aplicados: {1} (el programa no pudo seguir el ritmo)"),
                {std::to_string(count)});
}

// Same slot and digits as the two warnings above; only this one ends with what the user can do
// next.
std::string devicesNotListed(std::uint64_t count) {
    return fill(pick("Devices not listed: {1} (the program could not keep up; send Who-Is again)",
                     "Apparaten niet in de lijst: {1} (het programma kon het niet bijhouden; "
                     "stuur opnieuw Who-Is)",
                     "Nicht aufgeführte Geräte: {1} (das Programm kam nicht mit; Who-Is erneut "
                     "senden)",
                     "Appareils non listés : {1} (le programme n'a pas pu suivre ; renvoyez "
                     "Who-Is)",
                     "Dispositivos no listados: {1} (el programa no pudo seguir el ritmo; envíe "
                     "Who-Is de nuevo)"),
                {std::to_string(count)});
}

}  // namespace delver::L10n::Log
