#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "localization/HelpTopic.h"
#include "localization/Language.h"

// The builders of the help topics, one per topic; HelpTopics.cpp lists them in display order.
namespace delver::help {

// One help text in the five languages, in language order.
struct Wording {
    std::string_view en;
    std::string_view nl;
    std::string_view de;
    std::string_view fr;
    std::string_view es;
};

// Picks the wording of one language.
struct Say {
    Language language;

    std::string operator()(const Wording& wording) const;
    // Each wording, in order.
    std::vector<std::string> each(std::initializer_list<Wording> wordings) const;
    // A table row whose key is the same in every language.
    HelpRow row(std::string_view key, const Wording& value) const;
};

HelpTopic gettingStartedTopic(Language language);
HelpTopic objectsTopic(Language language);
HelpTopic writingTopic(Language language);
HelpTopic graphTopic(Language language);
HelpTopic covTrendsTopic(Language language);
HelpTopic managementTopic(Language language);
HelpTopic networksTopic(Language language);
HelpTopic logTopic(Language language);
HelpTopic troubleshootingTopic(Language language);
HelpTopic privacyTopic(Language language);
HelpTopic shortcutsTopic(Language language);

}  // namespace delver::help
