#pragma once

#include <string>

namespace delver::L10n::Help {

std::string windowTitle();
std::string title();  // same as windowTitle()
std::string searchPrompt();
std::string noTopicsFound();
std::string tipLabel();
std::string menuItem();  // same as windowTitle()

}  // namespace delver::L10n::Help
