/*
 * Checks the error, COV and device-control texts, both fixed and built from arguments such as a
 * reason, an object name, a device name or a count of minutes. Argument texts are produced through
 * lambdas so that expectWordings can call them with fixed values. Beyond the wordings, the tests
 * trace how arguments are inserted: minutes as plain digits whatever their sign or size, a reason
 * that is itself a localized text, and placeholders filled in one pass, so an argument that looks
 * like a placeholder stays as it is.
 */
#include <gtest/gtest.h>

#include "localization/L10nCOV.h"
#include "localization/L10nControl.h"
#include "localization/L10nErrors.h"
#include "tests/localization/TextTesting.h"

namespace delver {
namespace {

using namespace test;

TEST(ErrorsTextsTest, Wordings) {
    // The reason "disk full" is passed in English and stays untranslated in every language's
    // wording.
    expectWordings({
        {"saveFailed",
         [] { return L10n::Errors::saveFailed("disk full"); },
         {"Saving failed: disk full", "Opslaan mislukt: disk full",
          "Sichern fehlgeschlagen: disk full", "Échec de l'enregistrement : disk full",
          "Error al guardar: disk full"}},
        {"okButton", L10n::Errors::okButton, {"OK", "OK", "OK", "OK", "OK"}},
        {"alertTitle", L10n::Errors::alertTitle, {"Something went wrong"}},
        // An empty reason leaves the text ending in a blank.
        {"saveFailed empty", [] { return L10n::Errors::saveFailed(""); }, {"Saving failed: "}},
    });
}

TEST(COVTextsTest, Wordings) {
    // Both the object name and the answer text are inserted as given, with no translation of
    // either.
    expectWordings({
        {"subscribeFailed",
         [] { return L10n::COV::subscribeFailed("analog-input 3", "No answer."); },
         {"Subscribing to analog-input 3 failed: No answer.",
          "Abonneren op analog-input 3 mislukt: No answer.",
          "Abonnieren von analog-input 3 fehlgeschlagen: No answer.",
          "Échec de l'abonnement à analog-input 3 : No answer.",
          "Error al suscribirse a analog-input 3: No answer."}},
        {"title", L10n::COV::title, {"COV", "COV", "COV", "COV", "COV"}},
        {"toggleHelp",
         L10n::COV::toggleHelp,
         {"Have the device report every change of this object at once (change of value), instead "
          "of waiting for the next refresh"}},
        {"subscribedHelp", L10n::COV::subscribedHelp, {"Changes are reported at once (COV)"}},
        {"subscribeButton", L10n::COV::subscribeButton, {"Subscribe to Changes (COV)"}},
        {"unsubscribeButton", L10n::COV::unsubscribeButton, {"Cancel Subscription (COV)"}},
    });
}

TEST(ControlTextsTest, FiveLanguageWordings) {
    // Each argument, such as a device name, a minute count or a reason, is inserted unchanged,
    // while the sentence around it and the punctuation around it follow each language. French puts
    // a space before "?" and ":", and Spanish opens with "¿".
    expectWordings({
        {"confirmDisableTitle",
         [] { return L10n::Control::confirmDisableTitle("AHU-3"); },
         {"Disable communication of AHU-3?", "Communicatie van AHU-3 uitschakelen?",
          "Kommunikation von AHU-3 deaktivieren?", "Couper la communication de AHU-3 ?",
          "¿Desactivar la comunicación de AHU-3?"}},
        {"disableText",
         [] { return L10n::Control::disableText(5); },
         {"The device will answer nothing for 5 minutes, not even the building management system. "
          "After that it switches itself back on; sooner with Enable Communication.",
          "Het apparaat antwoordt 5 minuten nergens meer op, ook niet aan het "
          "gebouwbeheersysteem. Daarna schakelt het zichzelf weer in; eerder kan met Communicatie "
          "inschakelen.",
          "Das Gerät antwortet 5 Minuten lang auf nichts mehr, auch nicht der Gebäudeleittechnik. "
          "Danach schaltet es sich selbst wieder ein; früher mit Kommunikation aktivieren.",
          "L'appareil ne répondra à rien pendant 5 minutes, pas même à la GTB. Il se réactive "
          "ensuite de lui-même ; plus tôt avec Rétablir la communication.",
          "El dispositivo no responderá a nada durante 5 minutos, ni siquiera al sistema de "
          "gestión del edificio. Después se reactiva solo; antes con Activar la comunicación."}},
        {"disableInitiationText",
         [] { return L10n::Control::disableInitiationText(30); },
         {"The device still answers, but sends nothing of its own for 30 minutes: no COV "
          "notifications and no alarms.",
          "Het apparaat antwoordt nog wel, maar stuurt 30 minuten zelf niets meer: geen "
          "COV-meldingen en geen alarmen.",
          "Das Gerät antwortet weiterhin, sendet aber 30 Minuten lang nichts von sich aus: keine "
          "COV-Meldungen und keine Alarme.",
          "L'appareil répond encore, mais n'envoie plus rien de lui-même pendant 30 minutes : ni "
          "notifications COV ni alarmes.",
          "El dispositivo sigue respondiendo, pero no envía nada por sí mismo durante 30 minutos: "
          "ni notificaciones COV ni alarmas."}},
        {"confirmRestartTitle",
         [] { return L10n::Control::confirmRestartTitle("Device 1234"); },
         {"Restart Device 1234?", "Device 1234 herstarten?", "Device 1234 neu starten?",
          "Redémarrer Device 1234 ?", "¿Reiniciar Device 1234?"}},
        {"refused",
         [] { return L10n::Control::refused("AHU-3", "busy"); },
         {"AHU-3 refuses: busy", "AHU-3 weigert: busy", "AHU-3 verweigert: busy",
          "AHU-3 refuse : busy", "AHU-3 rechaza: busy"}},
        {"joined",
         [] { return L10n::Control::joined("a", "b"); },
         {"a · b", "a · b", "a · b", "a · b", "a · b"}},
        {"restartWarmButton",
         L10n::Control::restartWarmButton,
         {"Restart (Warm)…", "Herstarten (warm)…", "Neustart (warm)…", "Redémarrer (à chaud)…",
          "Reiniciar (en caliente)…"}},
        {"noPasswordPrompt",
         L10n::Control::noPasswordPrompt,
         {"None", "Geen", "Keines", "Aucun", "Ninguna"}},
    });
}

TEST(ControlTextsTest, EnglishWordings) {
    // Only the English wording of these texts is checked.
    expectWordings({
        {"title", L10n::Control::title, {"Device management"}},
        {"menuHelp",
         L10n::Control::menuHelp,
         {"Switch communication off or on, or restart the device"}},
        {"password", L10n::Control::password, {"Password"}},
        {"passwordNote",
         L10n::Control::passwordNote,
         {"Sent along with Disable or Enable communication and Restart, for devices that ask a "
          "password for those. Reading and writing values has no password in BACnet. The password "
          "crosses the network unencrypted and is not saved: it is gone after quitting."}},
        {"disableCommunicationButton",
         L10n::Control::disableCommunicationButton,
         {"Disable Communication…"}},
        {"disableInitiationButton",
         L10n::Control::disableInitiationButton,
         {"Disable Initiation Only…"}},
        {"enableCommunicationButton",
         L10n::Control::enableCommunicationButton,
         {"Enable Communication"}},
        {"restartColdButton", L10n::Control::restartColdButton, {"Restart (Cold)…"}},
        {"restartText",
         L10n::Control::restartText,
         {"The controller starts up again. While it starts it does not control, and outputs may "
          "briefly go to their idle state."}},
        {"disableButton", L10n::Control::disableButton, {"Disable"}},
        {"restartButton", L10n::Control::restartButton, {"Restart"}},
        {"cancelButton", L10n::Control::cancelButton, {"Cancel"}},
        {"passwordWrong",
         L10n::Control::passwordWrong,
         {"The password is missing or wrong. Set it with the slider button in the header."}},
    });
}

TEST(ControlTextsTest, MinutesAreInsertedAsPlainDigits) {
    const std::string tail =
        " minutes, not even the building management system. After that it switches itself back "
        "on; sooner with Enable Communication.";
    // The cases show the minutes are written as plain digits: 1 keeps the plural "minutes", 0 and
    // -3 go in as they are, and 1440 and 65535 get no thousands separator.
    const std::vector<std::pair<std::int64_t, std::string>> cases{
        {1, "1"}, {0, "0"}, {-3, "-3"}, {1440, "1440"}, {65535, "65535"}};
    for (const auto& [minutes, digits] : cases) {
        // English disableText: the digits sit between the fixed opening words and the fixed tail.
        EXPECT_EQ(inLanguage(Language::en, [&] { return L10n::Control::disableText(minutes); }),
                  "The device will answer nothing for " + digits + tail);
        // The German disableInitiationText shows the same insertion in another language and in
        // another text.
        EXPECT_EQ(
            inLanguage(Language::de, [&] { return L10n::Control::disableInitiationText(minutes); }),
            "Das Gerät antwortet weiterhin, sendet aber " + digits +
                " Minuten lang nichts von sich aus: keine COV-Meldungen und keine Alarme.");
    }
}

TEST(ControlTextsTest, RefusalCarriesTheWrongPasswordReason) {
    // The localized passwordWrong text, given as the reason, is inserted whole after "refuses: ".
    EXPECT_EQ(
        inLanguage(Language::en,
                   [] { return L10n::Control::refused("AHU-3", L10n::Control::passwordWrong()); }),
        "AHU-3 refuses: The password is missing or wrong. Set it with the slider button in "
        "the header.");
}

TEST(ControlTextsTest, ArgumentsAreFilledInOnePass) {
    // A device name that looks like a placeholder is not expanded again.
    for (Language l : allLanguages) {
        // The device name "{2}" is passed where the reason would normally go in the template.
        const auto text = inLanguage(l, [] { return L10n::Control::refused("{2}", "why"); });
        // The literal "{2}" survives, so the inserted name was not read as a placeholder a second
        // time.
        EXPECT_NE(text.find("{2}"), std::string::npos) << rawValue(l);
        // A second pass could fill the reason in twice, which would show up as "whywhy".
        EXPECT_EQ(text.find("whywhy"), std::string::npos) << rawValue(l);
        // The name still comes before the reason, in the place the template gives it.
        EXPECT_LT(text.find("{2}"), text.find("why")) << rawValue(l);
    }
    // joined keeps placeholder-like arguments as they are and in their given order.
    EXPECT_EQ(L10n::Control::joined("{2}", "{1}"), "{2} · {1}");
}

}  // namespace
}  // namespace delver
