/*
 * Builds the help topic on device management actions and the password they need, in one requested
 * language. managementTopic creates a Say for that language and feeds it five-language tables for
 * the title, an opening paragraph, three bullet points, a password heading, a paragraph and a
 * closing tip. The bullets go through say.each, which receives a list of tables instead of a
 * single one, so each bullet is one table of five versions. The identifier "management" and the
 * symbol name "key" are literals that do not depend on the language. Each call builds a fresh
 * topic, and nothing is kept between calls.
 */
#include "localization/HelpTopicsContent.h"

namespace delver::help {

// The language argument is the only input, passed once to Say. Every text in the topic is a
// literal written here, so adding a language means adding a field to each of the ten tables below,
// including all three inside the bullet list.
HelpTopic managementTopic(Language language) {
    // Say is created once and reused for the title, the single-table calls and the list passed to
    // say.each. In every table the fields must appear in the order en, nl, de, fr, es, because
    // C++20 designated initializers have to follow the declaration order of the struct, or the
    // file will not compile.
    const Say say{language};
    // The aggregate takes, in order, the fixed identifier, the translated title, the symbol name
    // and the block list. The blocks run paragraph, bullets, heading, paragraph, tip, so the
    // heading sits directly before the password paragraph and tip that it introduces. Some details
    // recur in all five languages and must be changed together: the "5 minutes" in the first
    // bullet, the ⋯ menu glyph, and `password-failure`, which stays in English in every version.
    // The action names inside ** are translated, so each language marks its own wording.
    return HelpTopic{
        "management",
        say({
            .en = "Device management and password",
            .nl = "Apparaatbeheer en wachtwoord",
            .de = "Geräteverwaltung und Passwort",
            .fr = "Gestion de l'appareil et mot de passe",
            .es = "Gestión del dispositivo y contraseña",
        }),
        "key",
        {
            HelpBlock::paragraph(say({
                .en = "With the ⋯ menu of the selected device you switch its communication off or "
                      "on, or restart the device. Disabling and restarting ask first.",
                .nl = "Met het ⋯-menu van het geselecteerde apparaat zet je de communicatie uit of "
                      "aan, of herstart je het apparaat. Uitschakelen en herstarten vragen eerst "
                      "om bevestiging.",
                .de = "Mit dem ⋯-Menü des ausgewählten Geräts schalten Sie seine Kommunikation aus "
                      "oder ein oder starten das Gerät neu. Vor dem Deaktivieren und dem Neustart "
                      "wird nachgefragt.",
                .fr = "Le menu ⋯ de l'appareil sélectionné permet de couper ou de rétablir sa "
                      "communication, ou de redémarrer l'appareil. La coupure et le redémarrage "
                      "demandent d'abord une confirmation.",
                .es = "Con el menú ⋯ del dispositivo seleccionado se desactiva o activa su "
                      "comunicación, o se reinicia el dispositivo. Desactivar y reiniciar piden "
                      "confirmación antes.",
            })),
            HelpBlock::bullets(say.each({
                {
                    .en = "**Disable Communication**: the device answers nothing for 5 minutes, "
                          "not even the building management system.",
                    .nl = "**Communicatie uitschakelen**: het apparaat antwoordt 5 minuten nergens "
                          "op, ook niet aan het gebouwbeheersysteem.",
                    .de = "**Kommunikation deaktivieren**: Das Gerät antwortet 5 Minuten lang auf "
                          "nichts, auch nicht der Gebäudeleittechnik.",
                    .fr = "**Couper la communication** : l'appareil ne répond à rien pendant 5 "
                          "minutes, pas même à la GTB.",
                    .es = "**Desactivar la comunicación**: el dispositivo no responde a nada "
                          "durante 5 minutos, ni siquiera al sistema de gestión del edificio.",
                },
                {
                    .en = "**Disable Initiation Only**: the device still answers, but sends no COV "
                          "notifications or alarms of its own.",
                    .nl = "**Alleen initiatie uitschakelen**: het apparaat antwoordt nog wel, maar "
                          "stuurt zelf geen COV-meldingen of alarmen.",
                    .de = "**Nur Initiierung deaktivieren**: Das Gerät antwortet weiterhin, sendet "
                          "aber von sich aus keine COV-Meldungen oder Alarme.",
                    .fr = "**Couper uniquement l'initiation** : l'appareil répond encore, mais "
                          "n'envoie plus de lui-même ni notifications COV ni alarmes.",
                    .es = "**Desactivar solo la iniciación**: el dispositivo sigue respondiendo, "
                          "pero no envía por sí mismo notificaciones COV ni alarmas.",
                },
                {
                    .en = "**Restart (Warm)** restarts the device's program; **(Cold)** is like "
                          "switching the power off and on.",
                    .nl = "**Herstarten (warm)** start het programma van het apparaat opnieuw; "
                          "**(koud)** is als de stroom uit- en weer aanzetten.",
                    .de = "**Neustart (warm)** startet das Programm des Geräts neu; **(kalt)** ist "
                          "wie Strom aus und wieder ein.",
                    .fr = "**Redémarrer (à chaud)** relance le programme de l'appareil ; **(à "
                          "froid)** revient à couper puis rétablir l'alimentation.",
                    .es = "**Reiniciar (en caliente)** reinicia el programa del dispositivo; **(en "
                          "frío)** es como apagarlo y volver a encenderlo.",
                },
            })),
            HelpBlock::heading(say({
                .en = "Password",
                .nl = "Wachtwoord",
                .de = "Passwort",
                .fr = "Mot de passe",
                .es = "Contraseña",
            })),
            HelpBlock::paragraph(say({
                .en = "Many controllers ask a password for these actions. Enter it behind the "
                      "slider button in the header; it is sent along with every action of this "
                      "menu. Reading and writing values needs no password in BACnet.",
                .nl = "Veel regelaars vragen voor deze acties een wachtwoord. Je vult het in "
                      "achter de schuifknop in de kopbalk; het gaat mee met elke actie uit dit "
                      "menu. Waarden lezen en schrijven heeft in BACnet geen wachtwoord.",
                .de = "Viele Regler verlangen für diese Aktionen ein Passwort. Sie geben es hinter "
                      "der Schieberegler-Taste in der Kopfleiste ein; es wird bei jeder Aktion "
                      "dieses Menüs mitgesendet. Werte lesen und schreiben braucht in BACnet kein "
                      "Passwort.",
                .fr = "Beaucoup d'automates demandent un mot de passe pour ces actions. "
                      "Saisissez-le derrière le bouton à curseurs de l'en-tête ; il est envoyé "
                      "avec chaque action de ce menu. Lire et écrire des valeurs ne demande pas de "
                      "mot de passe en BACnet.",
                .es = "Muchos controladores piden una contraseña para estas acciones. Se introduce "
                      "tras el botón de controles deslizantes de la cabecera y se envía con cada "
                      "acción de este menú. Leer y escribir valores no lleva contraseña en BACnet.",
            })),
            HelpBlock::tip(say({
                .en = "The password crosses the network unencrypted and is not saved: enter it "
                      "again after quitting. The log only shows that a password went along. With a "
                      "wrong password the device reports `password-failure`.",
                .nl =
                    "Het wachtwoord gaat onversleuteld over het netwerk en wordt niet bewaard: na "
                    "afsluiten vul je het opnieuw in. De log toont alleen dat er een wachtwoord "
                    "meeging. Bij een verkeerd wachtwoord meldt het apparaat `password-failure`.",
                .de = "Das Passwort geht unverschlüsselt über das Netzwerk und wird nicht "
                      "gespeichert: Nach dem Beenden geben Sie es neu ein. Das Protokoll zeigt "
                      "nur, dass ein Passwort mitgesendet wurde. Bei einem falschen Passwort "
                      "meldet das Gerät `password-failure`.",
                .fr = "Le mot de passe traverse le réseau en clair et n'est pas enregistré : après "
                      "avoir quitté, il faut le saisir de nouveau. Le journal indique seulement "
                      "qu'un mot de passe a été envoyé. Avec un mauvais mot de passe, l'appareil "
                      "signale `password-failure`.",
                .es =
                    "La contraseña viaja por la red sin cifrar y no se guarda: tras salir hay que "
                    "introducirla de nuevo. El registro solo indica que se envió una contraseña. "
                    "Con una contraseña errónea el dispositivo informa `password-failure`.",
            })),
        },
    };
}

}  // namespace delver::help
