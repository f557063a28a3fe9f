#pragma once

#include <string>

namespace delver::L10n::Menu {

// Commands that only the menu shows.
std::string saveLogButton();
std::string clearLogButton();

// The menu bar's own titles and command, with the mnemonic ("&") each language's programs use.
std::string fileMenu();
std::string helpMenu();
std::string quitCommand();

}  // namespace delver::L10n::Menu
