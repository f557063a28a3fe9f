#pragma once

#include <vector>

#include "localization/HelpTopic.h"
#include "localization/Language.h"

namespace delver {

// The eleven help topics in display order, built for the given language.
std::vector<HelpTopic> helpTopics(Language language);

namespace L10n::Help {

// The help topics in the language in force, built anew on every call.
std::vector<HelpTopic> topics();

}  // namespace L10n::Help

}  // namespace delver
