/*
 * Checks the footer's and menu's log texts against their expected wordings: three keys in all five
 * languages, the rest in English only. Each entry pairs a label for failures with the text
 * function and its wordings, and expectWordings does the comparing.
 */
#include <gtest/gtest.h>

#include "localization/L10nFooter.h"
#include "localization/L10nMenu.h"
#include "tests/localization/TextTesting.h"

namespace delver {
namespace {

using namespace test;

TEST(FooterTextsTest, FiveLanguageWordings) {
    // Wordings follow the order of allLanguages; the save button ends in the single ellipsis
    // character, not three dots.
    expectWordings({
        {"saveButton",
         L10n::Footer::saveButton,
         {"Save…", "Opslaan…", "Sichern…", "Enregistrer…", "Guardar…"}},
        {"logButton", L10n::Footer::logButton, {"Log", "Log", "Protokoll", "Journal", "Registro"}},
        // The log bar's toggle carries the same word under its own name.
        {"logToggle", L10n::Footer::logToggle, {"Log", "Log", "Protokoll", "Journal", "Registro"}},
    });
}

TEST(FooterTextsTest, EnglishWordings) {
    // The two help texts name Ctrl+S and Ctrl+K, the same keys that the help's shortcuts table
    // lists for saving and clearing the log.
    expectWordings({
        {"logOptions", L10n::Footer::logOptions, {"Log options"}},
        {"autoscrollToggle", L10n::Footer::autoscrollToggle, {"Autoscroll"}},
        {"timestampsToggle", L10n::Footer::timestampsToggle, {"Timestamps"}},
        {"showRawToggle", L10n::Footer::showRawToggle, {"Show raw messages"}},
        {"clearButton", L10n::Footer::clearButton, {"Clear log"}},
        {"showLogToggle", L10n::Footer::showLogToggle, {"Show Log"}},
        {"logOptionsHelp",
         L10n::Footer::logOptionsHelp,
         {"Timestamps, raw messages and autoscroll"}},
        {"communicationLog", L10n::Footer::communicationLog, {"Communication log"}},
        {"saveHelp", L10n::Footer::saveHelp, {"Save the log as a text file (Ctrl+S)"}},
        {"clearHelp", L10n::Footer::clearHelp, {"Clear the log and counters (Ctrl+K)"}},
        {"Menu.saveLogButton", L10n::Menu::saveLogButton, {"Save Log…"}},
        {"Menu.clearLogButton", L10n::Menu::clearLogButton, {"Clear Log"}},
    });
}

}  // namespace
}  // namespace delver
