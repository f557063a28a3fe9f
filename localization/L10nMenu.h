#pragma once

#include <string>

namespace delver::L10n::Menu {

// Commands that only the menu shows.
std::string saveLogButton();
std::string clearLogButton();

}  // namespace delver::L10n::Menu
