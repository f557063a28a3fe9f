// The wordings the product fixes, character for character. Rows with one wording fix the
// English text only; rows with five fix every language, in the order en, nl, de, fr, es.
#include <gtest/gtest.h>

#include "localization/L10n.h"
#include "tests/localization/TextTesting.h"

namespace delver {
namespace {

using namespace L10n;
using test::expectWordings;

// Most rows here fix English only. The five-wording rows include Properties.writeHelp, which names
// each language's own key (Return, Enter, Eingabetaste, Entrée, Intro), and the number column
// abbreviations. Typographic characters are part of the wording. The port range uses an en dash,
// "Reading…" a single ellipsis character, and the range note's upper bound 4194303 is 2^22 − 1.
TEST(WordingTest, FixedTexts) {
    // Help.title, Help.windowTitle and Help.menuItem share one English text here.
    // KeysWithTheSameTextAgreeInEveryLanguage extends that agreement to the other languages.
    expectWordings({
        {"Help.windowTitle", Help::windowTitle, {"BACnet Delver Help"}},
        {"Help.title", Help::title, {"BACnet Delver Help"}},
        {"Help.searchPrompt", Help::searchPrompt, {"Search help"}},
        {"Help.noTopicsFound", Help::noTopicsFound, {"No topics found"}},
        {"Help.tipLabel", Help::tipLabel, {"Tip"}},
        {"Help.menuItem", Help::menuItem, {"BACnet Delver Help"}},
        {"Header.appName", Header::appName, {"BACnet Delver"}},
        {"Header.udpPort", Header::udpPort, {"UDP port"}},
        {"Header.portHelp",
         Header::portHelp,
         {"BACnet/IP uses UDP port 47808 by default, also written BAC0. Type a number or BAC0 to "
          "BACF, or pick from the menu."}},
        {"Header.invalidPortHelp",
         Header::invalidPortHelp,
         {"Invalid port (1–65535 or BAC0–BACF)"}},
        {"Header.startButton",
         Header::startButton,
         {"Start", "Start", "Starten", "Démarrer", "Iniciar"}},
        {"Header.stopButton", Header::stopButton, {"Stop"}},
        {"Header.settingsHelp",
         Header::settingsHelp,
         {"Timeout, retries, search range and refresh"}},
        {"Header.stopToChangeHelp", Header::stopToChangeHelp, {"Stop the delver to change this"}},
        {"State.running", State::running, {"Running", "Actief", "Aktiv", "Actif", "Activo"}},
        {"State.stopped", State::stopped, {"Stopped", "Gestopt", "Gestoppt", "Arrêté", "Detenido"}},
        {"Settings.requestsSection", Settings::requestsSection, {"Requests"}},
        {"Settings.responseTimeout", Settings::responseTimeout, {"Response timeout"}},
        {"Settings.responseTimeoutHelp",
         Settings::responseTimeoutHelp,
         {"How long the app waits for an answer before it sends the request again. Devices behind "
          "an MS/TP router often need more time."}},
        {"Settings.retries", Settings::retries, {"Retries"}},
        {"Settings.discoverySection", Settings::discoverySection, {"Discovery"}},
        {"Settings.limitRangeToggle", Settings::limitRangeToggle, {"Only these instance numbers"}},
        {"Settings.rangeFrom", Settings::rangeFrom, {"From"}},
        {"Settings.rangeUpTo", Settings::rangeUpTo, {"Up to"}},
        {"Settings.limitRangeNote",
         Settings::limitRangeNote,
         {"On a large network only the devices you are looking for answer."}},
        {"Settings.invalidRangeNote",
         Settings::invalidRangeNote,
         {"Enter two numbers from 0 to 4194303, the first not above the second."}},
        {"Settings.valuesSection", Settings::valuesSection, {"Values"}},
        {"Settings.refreshInterval", Settings::refreshInterval, {"Refresh"}},
        {"Settings.refreshOff", Settings::refreshOff, {"Off"}},
        {"Settings.refreshNote",
         Settings::refreshNote,
         {"How often the values of the selected device are read again."}},
        {"Toolbar.findDevicesButton", Toolbar::findDevicesButton, {"Find devices"}},
        {"Toolbar.addressPlaceholder",
         Toolbar::addressPlaceholder,
         {"IP address of device or router"}},
        {"Toolbar.askAddressButton", Toolbar::askAddressButton, {"Ask this address"}},
        {"Toolbar.askAddressHelp",
         Toolbar::askAddressHelp,
         {"Send Who-Is straight to this address: for a device on another subnet, or a BACnet "
          "router that passes the question on. Write another port as 192.168.1.20:47809."}},
        {"Toolbar.invalidAddressHelp", Toolbar::invalidAddressHelp, {"Not a valid IPv4 address"}},
        {"Toolbar.refreshButton", Toolbar::refreshButton, {"Refresh"}},
        {"Toolbar.filterPlaceholder", Toolbar::filterPlaceholder, {"Filter objects"}},
        {"Toolbar.filterHelp",
         Toolbar::filterHelp,
         {"Search by name, type (AI, binary-output), number or description"}},
        {"Devices.title", Devices::title, {"Devices"}},
        {"Devices.reading", Devices::reading, {"Reading…"}},
        {"Devices.noAnswer", Devices::noAnswer, {"No answer"}},
        {"Devices.readAgainButton", Devices::readAgainButton, {"Read again"}},
        {"Devices.readAgainHelp",
         Devices::readAgainHelp,
         {"Read the object list of this device again"}},
        {"Devices.noDevicesYet", Devices::noDevicesYet, {"No devices yet"}},
        {"Objects.typeColumn", Objects::typeColumn, {"Type"}},
        {"Objects.numberColumn", Objects::numberColumn, {"No.", "Nr.", "Nr.", "N°", "N.º"}},
        {"Objects.nameColumn", Objects::nameColumn, {"Name"}},
        {"Objects.valueColumn", Objects::valueColumn, {"Value"}},
        {"Objects.unitColumn", Objects::unitColumn, {"Unit"}},
        {"Objects.statusColumn", Objects::statusColumn, {"Status"}},
        {"Objects.descriptionColumn", Objects::descriptionColumn, {"Description"}},
        {"Objects.selectDevice",
         Objects::selectDevice,
         {"Select a device on the left to see its objects."}},
        {"Objects.noObjectsMatch", Objects::noObjectsMatch, {"No objects match this filter."}},
        {"Properties.title", Properties::title, {"Properties"}},
        {"Properties.propertyColumn", Properties::propertyColumn, {"Property"}},
        {"Properties.selectObject",
         Properties::selectObject,
         {"Select an object to see and write all its properties."}},
        {"Properties.newValuePlaceholder", Properties::newValuePlaceholder, {"New value"}},
        {"Properties.priority", Properties::priority, {"Priority"}},
        {"Properties.noPriority", Properties::noPriority, {"None"}},
        {"Properties.priorityHelp",
         Properties::priorityHelp,
         {"Outputs and commandable values have 16 priorities (1 is the highest). 8 is manual "
          "operation; without a priority the device uses 16."}},
        {"Properties.writeButton", Properties::writeButton, {"Write"}},
        {"Properties.writeHelp",
         Properties::writeHelp,
         {"Send the value to the device (Return)", "Stuur de waarde naar het apparaat (Enter)",
          "Den Wert an das Gerät senden (Eingabetaste)", "Envoyer la valeur à l'appareil (Entrée)",
          "Enviar el valor al dispositivo (Intro)"}},
        {"Properties.releaseButton", Properties::releaseButton, {"Release"}},
        {"Properties.releaseHelp",
         Properties::releaseHelp,
         {"Write NULL at the chosen priority, so a lower priority or the default value takes over "
          "again"}},
        {"Properties.valueDoesNotFit",
         Properties::valueDoesNotFit,
         {"This value does not fit the type of the property."}},
        {"Notice.dismissButton",
         Notice::dismissButton,
         {"Dismiss", "Sluiten", "Ausblenden", "Masquer", "Ocultar"}},
        {"Notice.readyTitle", Notice::readyTitle, {"Ready to explore"}},
        {"Notice.startAndFindButton", Notice::startAndFindButton, {"Start and find devices"}},
        {"Log.noNetwork", Log::noNetwork, {"no network"}},
        {"Log.stopped", Log::stopped, {"Stopped", "Gestopt", "Gestoppt", "Arrêté", "Detenido"}},
        {"Log.stoppedText",
         Log::stoppedText,
         {"Stopped", "Gestopt", "Gestoppt", "Arrêté", "Detenido"}},
        {"Log.showRawHelp",
         Log::showRawHelp,
         {"Show the bytes of each message as they travel over the network."}},
        {"Log.appShortName", Log::appShortName, {"Delver"}},
    });
}

// Texts worded for this platform: "Ctrl+"/"Shift+" shortcuts, "this computer", and a firewall
// hint in place of the system's local-network privacy setting.
TEST(WordingTest, PlatformTexts) {
    // Every row but Log.portInUse fixes English only. Ctrl+R is named by Header.startHelp,
    // Header.stopHelp, Properties.startFirstHelp and Notice.readyText alike. In the Spanish
    // portInUse wording the literal is split after "puerto ". Adjacent literals join with nothing
    // between them, so the text reads "puerto 50123" with one space.
    expectWordings({
        {"Header.startHelp",
         Header::startHelp,
         {"Open the UDP port and look for devices (Ctrl+R)"}},
        {"Header.stopHelp", Header::stopHelp, {"Close the UDP port (Ctrl+R)"}},
        {"Toolbar.findDevicesHelp",
         Toolbar::findDevicesHelp,
         {"Send Who-Is to all networks of this computer (Ctrl+Shift+F)"}},
        {"Toolbar.refreshHelp",
         Toolbar::refreshHelp,
         {"Read the values of the selected device again now (Ctrl+Shift+R)"}},
        {"Properties.startFirstHelp",
         Properties::startFirstHelp,
         {"Start the delver first (Ctrl+R) to write."}},
        {"Notice.readyText",
         Notice::readyText,
         {"Connect this computer to the BACnet/IP network and click Start (Ctrl+R). The app sends "
          "Who-Is and shows every device that answers, with its objects and values."}},
        {"Notice.noNetwork",
         Notice::noNetwork,
         {"This computer has no network to search. Connect it to the BACnet network, or ask the "
          "IP address of a device."}},
        {"Notice.noDeviceAnswered",
         Notice::noDeviceAnswered,
         {"No device answered. Is this computer on the same subnet and is the UDP port right? "
          "Otherwise ask the IP address of a device or router. Also check that the firewall lets "
          "UDP in on the chosen port."}},
        {"Log.showLogHelp",
         Log::showLogHelp,
         {"Show or hide the messages to and from the devices (Ctrl+L)"}},
        {"Log.portInUse",
         [] { return Log::portInUse("BAC0", 50123); },
         {"Port BAC0 is already in use by another program on this computer; questions go out "
          "from port 50123, so the answers arrive here",
          "Poort BAC0 is op deze computer al in gebruik door een ander programma; vragen gaan uit "
          "vanaf poort 50123, zodat de antwoorden hier aankomen",
          "Port BAC0 wird auf diesem Computer bereits von einem anderen Programm verwendet; "
          "Anfragen gehen von Port 50123 aus, damit die Antworten hier ankommen",
          "Le port BAC0 est déjà utilisé par un autre programme sur cet ordinateur ; les "
          "questions partent du port 50123, pour que les réponses arrivent ici",
          "El puerto BAC0 ya lo usa otro programa en este ordenador; las preguntas salen del "
          "puerto "
          "50123, para que las respuestas lleguen aquí"}},
    });
}

// Each key inserts its arguments into a sentence for each language, and the arguments themselves,
// such as segmented-both or present-value, stay untranslated. Devices::vendor(4294967295u) uses
// 2^32 − 1, the largest unsigned 32-bit value, so the row fails if the number comes out as a
// signed 32-bit -1. Log.counters uses 1, 22, 333, 4444 and 55555, a different digit count per
// slot, so any two arguments swapped show up in the text.
TEST(WordingTest, FormattedTexts) {
    // Argument position differs per language. French and Spanish put "max." after APDU. English
    // and German failure texts put the verb first, while Dutch puts the object first ("Device 12
    // lezen mislukt"). Dutch and the others keep "Device" in foundDevice even though English says
    // "device".
    expectWordings({
        {"Settings.refreshEvery",
         [] { return Settings::refreshEvery(30); },
         {"Every 30 s", "Elke 30 s", "Alle 30 s", "Toutes les 30 s", "Cada 30 s"}},
        {"Devices.readingProgress",
         [] { return Devices::readingProgress(3, 120); },
         {"Reading… 3/120", "Lezen… 3/120", "Lesen… 3/120", "Lecture… 3/120", "Leyendo… 3/120"}},
        {"Devices.vendor",
         [] { return Devices::vendor(4294967295u); },
         {"Vendor 4294967295", "Fabrikant 4294967295", "Hersteller 4294967295",
          "Fabricant 4294967295", "Fabricante 4294967295"}},
        {"Devices.maxAPDU",
         [] { return Devices::maxAPDU(1476, "segmented-both"); },
         {"Max APDU 1476 · segmented-both", "Max. APDU 1476 · segmented-both",
          "Max. APDU 1476 · segmented-both", "APDU max. 1476 · segmented-both",
          "APDU máx. 1476 · segmented-both"}},
        {"Properties.writeTo",
         [] { return Properties::writeTo("present-value"); },
         {"Write to present-value", "Schrijf naar present-value", "Schreiben in present-value",
          "Écrire dans present-value", "Escribir en present-value"}},
        {"Notice.portUnavailable",
         [] { return Notice::portUnavailable("BAC0", "Address already in use"); },
         {"UDP port BAC0 cannot be opened: Address already in use. Is another program using the "
          "port?",
          "UDP-poort BAC0 kan niet worden geopend: Address already in use. Gebruikt een ander "
          "programma de poort?",
          "UDP-Port BAC0 kann nicht geöffnet werden: Address already in use. Verwendet ein "
          "anderes Programm den Port?",
          "Impossible d'ouvrir le port UDP BAC0 : Address already in use. Un autre programme "
          "utilise-t-il le port ?",
          "No se puede abrir el puerto UDP BAC0: Address already in use. ¿Lo usa otro programa?"}},
        {"Failure.readFailed",
         [] { return Failure::readFailed("Device 12", "No answer from the device."); },
         {"Reading Device 12 failed: No answer from the device.",
          "Device 12 lezen mislukt: No answer from the device.",
          "Lesen von Device 12 fehlgeschlagen: No answer from the device.",
          "Échec de la lecture de Device 12 : No answer from the device.",
          "Error al leer Device 12: No answer from the device."}},
        {"Failure.writeFailed",
         [] { return Failure::writeFailed("AV 3", "x"); },
         {"Writing AV 3 failed: x", "Schrijven naar AV 3 mislukt: x",
          "Schreiben von AV 3 fehlgeschlagen: x", "Échec de l'écriture de AV 3 : x",
          "Error al escribir AV 3: x"}},
        {"Failure.onDevice",
         [] { return Failure::onDevice("AI 1 present-value", "Boiler house"); },
         {"AI 1 present-value on Boiler house", "AI 1 present-value van Boiler house",
          "AI 1 present-value auf Boiler house", "AI 1 present-value sur Boiler house",
          "AI 1 present-value en Boiler house"}},
        {"Log.started",
         [] { return Log::started(47808, "eth0 192.168.1.5"); },
         {"Started on UDP port 47808 · eth0 192.168.1.5",
          "Gestart op UDP-poort 47808 · eth0 192.168.1.5",
          "Gestartet auf UDP-Port 47808 · eth0 192.168.1.5",
          "Démarré sur le port UDP 47808 · eth0 192.168.1.5",
          "Iniciado en el puerto UDP 47808 · eth0 192.168.1.5"}},
        {"Log.foundDevice",
         [] { return Log::foundDevice(260001, "192.168.1.20"); },
         {"Found device 260001 at 192.168.1.20", "Device 260001 gevonden op 192.168.1.20",
          "Device 260001 gefunden unter 192.168.1.20", "Device 260001 trouvé à 192.168.1.20",
          "Device 260001 encontrado en 192.168.1.20"}},
        {"Log.counters",
         [] { return Log::counters(1, 22, 333, 4444, 55555); },
         {"Devices 1 · Requests 22 · Responses 333 · No response 4444 · Errors 55555",
          "Apparaten 1 · Verzoeken 22 · Antwoorden 333 · Geen antwoord 4444 · Fouten 55555",
          "Geräte 1 · Anfragen 22 · Antworten 333 · Keine Antwort 4444 · Fehler 55555",
          "Appareils 1 · Requêtes 22 · Réponses 333 · Sans réponse 4444 · Erreurs 55555",
          "Dispositivos 1 · Peticiones 22 · Respuestas 333 · Sin respuesta 4444 · Errores "
          "55555"}},
    });
}

// Rows with one wording fix English only. Empty arguments leave the blanks around them, so French
// reads "de  : " with two spaces, while Spanish, whose argument sits right before the colon, reads
// "escribir : ". readingProgress(-1, 0) prints both numbers as given. The counters row needs
// 9223372036854775807, the largest int64 value, to come out whole, so that parameter must hold 64
// signed bits.
TEST(WordingTest, EdgeCases) {
    // Log.started joins port and interface text with " · ". An empty interface therefore still
    // leaves "· " at the end, as the row for 65535, the highest UDP port, shows. Log::noNetwork()
    // serves as that interface text when no network is present.
    expectWordings({
        {"Log.started without network",
         [] { return Log::started(47808, Log::noNetwork()); },
         {"Started on UDP port 47808 · no network"}},
        {"Log.counters zero",
         [] { return Log::counters(0, 0, 0, 0, 0); },
         {"Devices 0 · Requests 0 · Responses 0 · No response 0 · Errors 0",
          "Apparaten 0 · Verzoeken 0 · Antwoorden 0 · Geen antwoord 0 · Fouten 0",
          "Geräte 0 · Anfragen 0 · Antworten 0 · Keine Antwort 0 · Fehler 0",
          "Appareils 0 · Requêtes 0 · Réponses 0 · Sans réponse 0 · Erreurs 0",
          "Dispositivos 0 · Peticiones 0 · Respuestas 0 · Sin respuesta 0 · Errores 0"}},
        // The key inserts whatever texts it is given, unchanged, even a text in another
        // language or one that looks like a placeholder.
        {"Failure.readFailed, Dutch reason",
         [] { return Failure::readFailed("Device 12", "Geen antwoord van het apparaat."); },
         {"Reading Device 12 failed: Geen antwoord van het apparaat.",
          "Device 12 lezen mislukt: Geen antwoord van het apparaat.",
          "Lesen von Device 12 fehlgeschlagen: Geen antwoord van het apparaat.",
          "Échec de la lecture de Device 12 : Geen antwoord van het apparaat.",
          "Error al leer Device 12: Geen antwoord van het apparaat."}},
        {"Failure.readFailed, braces in arguments",
         [] { return Failure::readFailed("{2}", "{1}"); },
         {"Reading {2} failed: {1}", "{2} lezen mislukt: {1}", "Lesen von {2} fehlgeschlagen: {1}",
          "Échec de la lecture de {2} : {1}", "Error al leer {2}: {1}"}},
        {"Failure.writeFailed, empty texts",
         [] { return Failure::writeFailed("", ""); },
         {"Writing  failed: ", "Schrijven naar  mislukt: ", "Schreiben von  fehlgeschlagen: ",
          "Échec de l'écriture de  : ", "Error al escribir : "}},
        {"Log.started, highest port",
         [] { return Log::started(65535, ""); },
         {"Started on UDP port 65535 · "}},
        {"Log.portInUse, port 0",
         [] { return Log::portInUse("", 0); },
         {"Port  is already in use by another program on this computer; questions go out from "
          "port 0, so the answers arrive here"}},
        {"Devices.readingProgress, negative and zero",
         [] { return Devices::readingProgress(-1, 0); },
         {"Reading… -1/0"}},
        {"Log.counters, large and negative",
         [] { return Log::counters(-5, 9223372036854775807, 0, 0, 0); },
         {"Devices -5 · Requests 9223372036854775807 · Responses 0 · No response 0 · Errors 0"}},
    });
}

// F is RequestFailure, and Failure::requestFailureText turns each of its values into a sentence.
// The expected texts show the named numbers: error class 1 with code 31 gives (object,
// unknown-object), reject 9 gives unrecognized-service and abort 4 gives
// segmentation-not-supported. Numbers without a name fall back to a prefix plus the number, as in
// error-class-4294967295, reject-reason-10 and abort-reason-255. sendFailed adds a period after
// the system text even when that text is empty, giving "Sending failed: .".
TEST(WordingTest, RequestFailureTexts) {
    using F = RequestFailure;
    // The reason names in parentheses are the same in every language; only the sentence around
    // them is translated. notRunning fixes English only.
    expectWordings({
        {"error(object, unknown-object)",
         [] { return Failure::requestFailureText(F::error(1, 31)); },
         {"The device reports an error (object, unknown-object).",
          "Het apparaat meldt een fout (object, unknown-object).",
          "Das Gerät meldet einen Fehler (object, unknown-object).",
          "L'appareil signale une erreur (object, unknown-object).",
          "El dispositivo informa de un error (object, unknown-object)."}},
        {"reject(unrecognized-service)",
         [] { return Failure::requestFailureText(F::reject(9)); },
         {"The device rejects the request (unrecognized-service).",
          "Het apparaat wijst het verzoek af (unrecognized-service).",
          "Das Gerät weist die Anfrage zurück (unrecognized-service).",
          "L'appareil rejette la requête (unrecognized-service).",
          "El dispositivo rechaza la petición (unrecognized-service)."}},
        {"abort(segmentation-not-supported)",
         [] { return Failure::requestFailureText(F::abort(4)); },
         {"The device aborts the request (segmentation-not-supported).",
          "Het apparaat breekt het verzoek af (segmentation-not-supported).",
          "Das Gerät bricht die Anfrage ab (segmentation-not-supported).",
          "L'appareil abandonne la requête (segmentation-not-supported).",
          "El dispositivo cancela la petición (segmentation-not-supported)."}},
        {"sendFailed",
         [] { return Failure::requestFailureText(F::sendFailed("No route to host")); },
         {"Sending failed: No route to host.", "Verzenden mislukt: No route to host.",
          "Senden fehlgeschlagen: No route to host.", "Échec de l'envoi : No route to host.",
          "Error al enviar: No route to host."}},
        {"sendFailed, empty text",
         [] { return Failure::requestFailureText(F::sendFailed("")); },
         {"Sending failed: .", "Verzenden mislukt: .", "Senden fehlgeschlagen: .",
          "Échec de l'envoi : .", "Error al enviar: ."}},
        {"timeout",
         [] { return Failure::requestFailureText(F::timeout()); },
         {"No answer from the device.", "Geen antwoord van het apparaat.",
          "Keine Antwort vom Gerät.", "Pas de réponse de l'appareil.",
          "Sin respuesta del dispositivo."}},
        {"malformed",
         [] { return Failure::requestFailureText(F::malformed()); },
         {"The answer is not valid BACnet.", "Het antwoord is geen geldige BACnet.",
          "Die Antwort ist kein gültiges BACnet.", "La réponse n'est pas du BACnet valide.",
          "La respuesta no es BACnet válido."}},
        {"notRunning",
         [] { return Failure::requestFailureText(F::notRunning()); },
         {"The delver is stopped."}},
        {"busy",
         [] { return Failure::requestFailureText(F::busy()); },
         {"Too many requests are waiting.", "Er staan te veel verzoeken open.",
          "Zu viele Anfragen sind offen.", "Trop de requêtes sont en attente.",
          "Hay demasiadas peticiones en espera."}},
        // Numbers without a name take their numbered names, class first.
        {"error with unnamed numbers",
         [] { return Failure::requestFailureText(F::error(4294967295u, 65535)); },
         {"The device reports an error (error-class-4294967295, error-code-65535)."}},
        {"reject with an unnamed reason",
         [] { return Failure::requestFailureText(F::reject(10)); },
         {"The device rejects the request (reject-reason-10)."}},
        {"abort with an unnamed reason",
         [] { return Failure::requestFailureText(F::abort(255)); },
         {"The device aborts the request (abort-reason-255)."}},
        // The system's text goes in unchanged, placeholders and all.
        {"sendFailed, braces in the text",
         [] { return Failure::requestFailureText(F::sendFailed("{1} {2}")); },
         {"Sending failed: {1} {2}."}},
        // The reason of a problem text is the failure text of the same language.
        {"readFailed with a failure text",
         [] { return Failure::readFailed("Device 12", Failure::requestFailureText(F::timeout())); },
         {"Reading Device 12 failed: No answer from the device.",
          "Device 12 lezen mislukt: Geen antwoord van het apparaat.",
          "Lesen von Device 12 fehlgeschlagen: Keine Antwort vom Gerät.",
          "Échec de la lecture de Device 12 : Pas de réponse de l'appareil.",
          "Error al leer Device 12: Sin respuesta del dispositivo."}},
        // A failure about a device that is not the selected one names it in its own language.
        {"writeFailed of an object on a device",
         [] {
             // Both nested calls run while the same language is active, so the onDevice part and
             // the timeout reason come out in the language of the outer sentence, for example
             // Dutch "van Device 12" and "Geen antwoord van het apparaat.". writeFailed then
             // inserts the onDevice result as the object name, like any other text.
             return Failure::writeFailed(Failure::onDevice("AI 1 present-value", "Device 12"),
                                         Failure::requestFailureText(F::timeout()));
         },
         {"Writing AI 1 present-value on Device 12 failed: No answer from the device.",
          "Schrijven naar AI 1 present-value van Device 12 mislukt: Geen antwoord van het "
          "apparaat.",
          "Schreiben von AI 1 present-value auf Device 12 fehlgeschlagen: Keine Antwort vom Gerät.",
          "Échec de l'écriture de AI 1 present-value sur Device 12 : Pas de réponse de "
          "l'appareil.",
          "Error al escribir AI 1 present-value en Device 12: Sin respuesta del dispositivo."}},
        {"subscribeFailed of an object on a device",
         [] {
             // COV::subscribeFailed composes the same way as writeFailed: onDevice names the
             // object and requestFailureText gives the reason, both in the row's language.
             return COV::subscribeFailed(Failure::onDevice("AI 1", "Device 12"),
                                         Failure::requestFailureText(F::timeout()));
         },
         {"Subscribing to AI 1 on Device 12 failed: No answer from the device.",
          "Abonneren op AI 1 van Device 12 mislukt: Geen antwoord van het apparaat.",
          "Abonnieren von AI 1 auf Device 12 fehlgeschlagen: Keine Antwort vom Gerät.",
          "Échec de l'abonnement à AI 1 sur Device 12 : Pas de réponse de l'appareil.",
          "Error al suscribirse a AI 1 en Device 12: Sin respuesta del dispositivo."}},
    });
}

// With each language made active through ScopedLanguage, every expectation below runs once per
// language and must give the same text each time. The app names Header.appName and
// Log.appShortName stay untranslated.
TEST(WordingTest, LanguageFreeTextsAreTheSameInEveryLanguage) {
    for (Language language : allLanguages) {
        const ScopedLanguage scope(language);
        // milliseconds and seconds append "ms" and "s", which are written the same in all five
        // languages. Negative and zero values print as they are ("-1 ms", "0 s").
        EXPECT_EQ(Settings::milliseconds(3000), "3000 ms");
        EXPECT_EQ(Settings::milliseconds(-1), "-1 ms");
        EXPECT_EQ(Settings::seconds(5), "5 s");
        EXPECT_EQ(Settings::seconds(0), "0 s");
        EXPECT_EQ(Settings::numberWithUnit(10000, " ms"), "10000 ms");
        // numberWithUnit appends the unit exactly as passed. The blank in "10000 ms" comes from
        // the unit argument " ms", and an empty unit adds nothing at all.
        EXPECT_EQ(Settings::numberWithUnit(7, ""), "7");
        // 0 and 4194303 are the ends of the range that Settings.invalidRangeNote asks for.
        // 4294967295 shows that defaultName also prints larger numbers whole.
        EXPECT_EQ(Devices::defaultName(4194303), "Device 4194303");
        EXPECT_EQ(Devices::defaultName(0), "Device 0");
        EXPECT_EQ(Devices::defaultName(4294967295u), "Device 4294967295");
        EXPECT_EQ(Header::appName(), "BACnet Delver");
        EXPECT_EQ(Log::appShortName(), "Delver");
    }
}

// FixedTexts fixes some of these keys in English only. Comparing the keys with one another under
// every language makes their translations agree as well, whatever each translation says.
TEST(WordingTest, KeysWithTheSameTextAgreeInEveryLanguage) {
    for (Language language : allLanguages) {
        const ScopedLanguage scope(language);
        // Both Help keys are compared with Help.windowTitle, not with fixed strings, so a changed
        // translation passes as long as all three change together.
        EXPECT_EQ(Help::title(), Help::windowTitle());
        EXPECT_EQ(Help::menuItem(), Help::windowTitle());
        // Log.stopped and Log.stoppedText must read exactly like the state label State.stopped in
        // every language.
        EXPECT_EQ(Log::stopped(), State::stopped());
        EXPECT_EQ(Log::stoppedText(), State::stopped());
    }
}

}  // namespace
}  // namespace delver
