/*
 * Declares the toolbar texts; each function takes nothing and returns a new string in the picked
 * wording.
 */
#pragma once

#include <string>

namespace delver::L10n::Toolbar {

std::string findDevicesButton();
std::string findDevicesHelp();
std::string addressPlaceholder();
std::string askAddressButton();
std::string askAddressHelp();
std::string invalidAddressHelp();
std::string refreshButton();
std::string refreshHelp();
std::string filterPlaceholder();
std::string filterHelp();

}  // namespace delver::L10n::Toolbar
