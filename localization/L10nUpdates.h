#pragma once

#include <string>
#include <string_view>

namespace delver::L10n::Updates {

// The update check: menu commands and its three alerts.
std::string checkForUpdatesButton();
std::string checkAutomaticallyToggle();
std::string availableTitle(std::string_view version);
std::string availableText(std::string_view currentVersion);
std::string downloadButton();
std::string whatsNewButton();
std::string laterButton();
std::string skipVersionButton();
std::string upToDateTitle();
std::string upToDateText(std::string_view version);
std::string cantCheckTitle();
std::string cantCheckText(std::string_view reason);

// Reasons a check fails that are the program's own rather than the network library's; each is
// put into cantCheckText.
std::string badStatusReason(int status);
std::string notAFeedReason();
std::string tooLongReason();
std::string notHttpsReason();
std::string noAddressReason();

}  // namespace delver::L10n::Updates
