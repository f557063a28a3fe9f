/*
 * Declares the header's localized texts: app name, UDP port field and its help tips, and the start
 * and stop controls.
 */
#pragma once

#include <string>

namespace delver::L10n::Header {

std::string appName();  // the same in every language
std::string udpPort();
std::string portHelp();
std::string invalidPortHelp();
std::string startButton();
std::string stopButton();
std::string startHelp();
std::string stopHelp();
std::string settingsHelp();
std::string stopToChangeHelp();

}  // namespace delver::L10n::Header
