#pragma once

#include <string>

namespace delver::L10n::Menu {

// Commands that only the menu shows.
std::string saveLogButton();
std::string clearLogButton();

// The menu bar's own titles and command, with the mnemonic ("&") each language's programs use.
// The mnemonics of the three titles differ in every language: Alt and a letter opens one menu.
std::string fileMenu();
// "Delver": the same word in every language, its mnemonic clear of the other two titles'.
std::string delverMenu();
std::string helpMenu();
std::string quitCommand();

}  // namespace delver::L10n::Menu
