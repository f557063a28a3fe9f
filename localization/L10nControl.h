/*
 * Declares the device management menu's texts. Each call builds a new string, and all of them
 * except joined() are in the language textLanguage() gives at that moment.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace delver::L10n::Control {

// Device management: communication control, restart, password.
std::string title();
std::string menuHelp();
std::string password();
std::string noPasswordPrompt();
std::string passwordNote();
std::string disableCommunicationButton();
std::string disableInitiationButton();
std::string enableCommunicationButton();
std::string restartWarmButton();
std::string restartColdButton();
std::string confirmDisableTitle(std::string_view device);
// minutes goes through number() with no bound, so the caller alone chooses and limits the duration
// shown.
std::string disableText(std::int64_t minutes);
std::string disableInitiationText(std::int64_t minutes);
std::string confirmRestartTitle(std::string_view device);
std::string restartText();
std::string disableButton();
std::string restartButton();
std::string cancelButton();
std::string refused(std::string_view device, std::string_view reason);
std::string passwordWrong();
// "{first} · {second}" in every language; reads no language.
std::string joined(std::string_view first, std::string_view second);

}  // namespace delver::L10n::Control
