#pragma once

#include <string>

namespace delver::L10n::Footer {

// Bottom bar and log options.
std::string logOptions();
std::string autoscrollToggle();
std::string timestampsToggle();
std::string showRawToggle();
std::string saveButton();
std::string saveHelp();
std::string clearButton();
std::string clearHelp();
// The word for the log.
std::string logButton();
// Title of the log bar's show/hide toggle: the same word as logButton().
std::string logToggle();
std::string showLogToggle();
std::string logOptionsHelp();
std::string communicationLog();

}  // namespace delver::L10n::Footer
