/*
 * Declares the notice texts; only portUnavailable takes values, the port and the reason as text.
 */
#pragma once

#include <string>
#include <string_view>

namespace delver::L10n::Notice {

std::string dismissButton();
std::string readyTitle();
std::string readyText();
std::string startAndFindButton();
std::string portUnavailable(std::string_view port, std::string_view reason);
std::string noNetwork();
std::string noDeviceAnswered();

}  // namespace delver::L10n::Notice
