/*
 * Supplies the texts of the device management menu: the menu and its help, the password field and
 * its note, the disable, enable and restart commands, their confirmation dialogs, and the message
 * shown when a device refuses. Every function except joined() asks pick() for the wording in the
 * current thread's text language, passing five translations in the order English, Dutch, German,
 * French, Spanish. Functions that take a device, reason or count then hand the chosen pattern to
 * fill(). Nothing is cached, so each call builds a fresh string in whatever language is in force
 * at that moment.
 */
#include "localization/L10nControl.h"

#include "localization/L10nCore.h"

namespace delver::L10n::Control {

std::string title() {
    return pick("Device management", "Apparaatbeheer", "Geräteverwaltung", "Gestion de l'appareil",
                "Gestión del dispositivo");
}

std::string menuHelp() {
    return pick("Switch communication off or on, or restart the device",
                "Schakel de communicatie uit of in, of herstart het apparaat",
                "Kommunikation aus- oder einschalten oder das Gerät neu starten",
                "Couper ou rétablir la communication, ou redémarrer l'appareil",
                "Desactivar o activar la comunicación, o reiniciar el dispositivo");
}

std::string password() {
    return pick("Password", "Wachtwoord", "Passwort", "Mot de passe", "Contraseña");
}

std::string noPasswordPrompt() {
    return pick("None", "Geen", "Keines", "Aucun", "Ninguna");
}

// The long text is split over adjacent string literals, which the compiler joins into one string
// per language before pick() sees it. An edit to any language must keep each literal's trailing
// space, or words run together.
std::string passwordNote() {
    return pick(
        "Sent along with Disable or Enable communication and Restart, for devices that ask a "
        "password for those. Reading and writing values has no password in BACnet. The password "
        "crosses the network unencrypted and is not saved: it is gone after quitting.",
        "Wordt meegestuurd met Communicatie uit- of inschakelen en Herstarten, voor apparaten die "
        "daarvoor een wachtwoord vragen. Voor het lezen en schrijven van waarden kent BACnet geen "
        "wachtwoord. Het wachtwoord gaat onversleuteld over het netwerk en wordt niet bewaard: na "
        "het afsluiten is het weg.",
        "Wird mit Kommunikation deaktivieren oder aktivieren und Neustart mitgesendet, für "
        "Geräte, die dafür ein Passwort verlangen. Für das Lesen und Schreiben von Werten kennt "
        "BACnet kein Passwort. Das Passwort geht unverschlüsselt über das Netzwerk und wird nicht "
        "gespeichert: Nach dem Beenden ist es weg.",
        "Envoyé avec Couper ou Rétablir la communication et Redémarrer, pour les appareils qui "
        "demandent un mot de passe pour cela. En BACnet, la lecture et l'écriture de valeurs ne "
        "demandent pas de mot de passe. Le mot de passe circule sur le réseau sans chiffrement et "
        "n'est pas enregistré : il disparaît quand vous quittez l'application.",
        "Se envía con Desactivar o Activar la comunicación y Reiniciar, para los dispositivos que "
        "piden una contraseña para ello. En BACnet, leer y escribir valores no lleva contraseña. "
        "La contraseña viaja por la red sin cifrar y no se guarda: desaparece al salir.");
}

// The trailing ellipsis is part of each translation, here and in the other disable and restart
// labels but not in Enable Communication. A new language must add it itself.
std::string disableCommunicationButton() {
    return pick("Disable Communication…", "Communicatie uitschakelen…",
                "Kommunikation deaktivieren…", "Couper la communication…",
                "Desactivar la comunicación…");
}

std::string disableInitiationButton() {
    return pick("Disable Initiation Only…", "Alleen initiatie uitschakelen…",
                "Nur Initiierung deaktivieren…", "Couper uniquement l'initiation…",
                "Desactivar solo la iniciación…");
}

std::string enableCommunicationButton() {
    return pick("Enable Communication", "Communicatie inschakelen", "Kommunikation aktivieren",
                "Rétablir la communication", "Activar la comunicación");
}

std::string restartWarmButton() {
    return pick("Restart (Warm)…", "Herstarten (warm)…", "Neustart (warm)…",
                "Redémarrer (à chaud)…", "Reiniciar (en caliente)…");
}

std::string restartColdButton() {
    return pick("Restart (Cold)…", "Herstarten (koud)…", "Neustart (kalt)…",
                "Redémarrer (à froid)…", "Reiniciar (en frío)…");
}

// pick() runs first to choose the pattern, then fill() puts the device text where {1} stands. For
// example, with English and device "AHU-1" the result is "Disable communication of AHU-1?". Only
// the French pattern has a space before the question mark.
std::string confirmDisableTitle(std::string_view device) {
    return fill(pick("Disable communication of {1}?", "Communicatie van {1} uitschakelen?",
                     "Kommunikation von {1} deaktivieren?", "Couper la communication de {1} ?",
                     "¿Desactivar la comunicación de {1}?"),
                {device});
}

// The count goes through number(), so 30 becomes "30" in every language with no digit grouping. A
// zero or negative count is inserted as it is, for example "-5". The wording is plural in all five
// languages, whatever the number.
std::string disableText(std::int64_t minutes) {
    return fill(
        pick("The device will answer nothing for {1} minutes, not even the building management "
             "system. After that it switches itself back on; sooner with Enable Communication.",
             "Het apparaat antwoordt {1} minuten nergens meer op, ook niet aan het "
             "gebouwbeheersysteem. Daarna schakelt het zichzelf weer in; eerder kan met "
             "Communicatie inschakelen.",
             "Das Gerät antwortet {1} Minuten lang auf nichts mehr, auch nicht der "
             "Gebäudeleittechnik. Danach schaltet es sich selbst wieder ein; früher mit "
             "Kommunikation aktivieren.",
             "L'appareil ne répondra à rien pendant {1} minutes, pas même à la GTB. Il se réactive "
             "ensuite de lui-même ; plus tôt avec Rétablir la communication.",
             "El dispositivo no responderá a nada durante {1} minutos, ni siquiera al sistema de "
             "gestión del edificio. Después se reactiva solo; antes con Activar la comunicación."),
        {number(minutes)});
}

// Placeholder handling is the same as in disableText(); only the wording differs.
std::string disableInitiationText(std::int64_t minutes) {
    return fill(
        pick("The device still answers, but sends nothing of its own for {1} minutes: no COV "
             "notifications and no alarms.",
             "Het apparaat antwoordt nog wel, maar stuurt {1} minuten zelf niets meer: geen "
             "COV-meldingen en geen alarmen.",
             "Das Gerät antwortet weiterhin, sendet aber {1} Minuten lang nichts von sich aus: "
             "keine COV-Meldungen und keine Alarme.",
             "L'appareil répond encore, mais n'envoie plus rien de lui-même pendant {1} minutes : "
             "ni notifications COV ni alarmes.",
             "El dispositivo sigue respondiendo, pero no envía nada por sí mismo durante {1} "
             "minutos: ni notificaciones COV ni alarmas."),
        {number(minutes)});
}

// In Dutch and German the device comes first, so {1} opens the pattern; fill() works the same
// wherever a placeholder sits.
std::string confirmRestartTitle(std::string_view device) {
    return fill(pick("Restart {1}?", "{1} herstarten?", "{1} neu starten?", "Redémarrer {1} ?",
                     "¿Reiniciar {1}?"),
                {device});
}

std::string restartText() {
    return pick(
        "The controller starts up again. While it starts it does not control, and outputs may "
        "briefly go to their idle state.",
        "De regelaar start opnieuw op. Tijdens het opstarten regelt hij niet en kunnen uitgangen "
        "kort naar hun ruststand gaan.",
        "Der Regler startet neu. Während des Starts regelt er nicht, und Ausgänge können kurz in "
        "ihren Ruhezustand gehen.",
        "Le régulateur redémarre. Pendant le démarrage, il ne régule pas et les sorties peuvent "
        "passer brièvement à leur état de repos.",
        "El controlador se reinicia. Mientras arranca no regula, y las salidas pueden pasar "
        "brevemente a su estado de reposo.");
}

std::string disableButton() {
    return pick("Disable", "Uitschakelen", "Deaktivieren", "Couper", "Desactivar");
}

std::string restartButton() {
    return pick("Restart", "Herstarten", "Neu starten", "Redémarrer", "Reiniciar");
}

std::string cancelButton() {
    return pick("Cancel", "Annuleren", "Abbrechen", "Annuler", "Cancelar");
}

// The device always fills {1} and the reason {2}. A translation can reorder them by swapping the
// placeholders in its pattern without touching the call.
std::string refused(std::string_view device, std::string_view reason) {
    return fill(pick("{1} refuses: {2}", "{1} weigert: {2}", "{1} verweigert: {2}",
                     "{1} refuse : {2}", "{1} rechaza: {2}"),
                {device, reason});
}

// Takes no device or reason, so it is a plain pick() with nothing filled in.
std::string passwordWrong() {
    return pick(
        "The password is missing or wrong. Set it with the slider button in the header.",
        "Het wachtwoord ontbreekt of is onjuist. Stel het in met de schuifknop in de kopbalk.",
        "Das Passwort fehlt oder ist falsch. Legen Sie es mit der Reglertaste in der Kopfleiste "
        "fest.",
        "Le mot de passe est absent ou incorrect. Définissez-le avec le bouton à curseurs dans "
        "l'en-tête.",
        "Falta la contraseña o es incorrecta. Configúrela con el botón de controles deslizantes "
        "de la cabecera.");
}

// Uses fill() without pick(). An empty argument still leaves the " · " separator, so joined("",
// "x") gives " · x".
std::string joined(std::string_view first, std::string_view second) {
    return fill("{1} · {2}", {first, second});
}

}  // namespace delver::L10n::Control
