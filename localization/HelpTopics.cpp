/*
 * Turns each five-language Wording into the text of one language for the topic builders, and
 * gathers the built topics into one list in display order. The list can be built for any given
 * language or for the language in force.
 */
#include "localization/HelpTopics.h"

#include "localization/HelpTopicsContent.h"
#include "localization/L10nCore.h"

namespace delver {

namespace help {

// A Language value outside these five cases falls through to the English text after the switch.
std::string Say::operator()(const Wording& wording) const {
    switch (language) {
        case Language::en:
            return std::string(wording.en);
        case Language::nl:
            return std::string(wording.nl);
        case Language::de:
            return std::string(wording.de);
        case Language::fr:
            return std::string(wording.fr);
        case Language::es:
            return std::string(wording.es);
    }
    return std::string(wording.en);
}

std::vector<std::string> Say::each(std::initializer_list<Wording> wordings) const {
    std::vector<std::string> result;
    result.reserve(wordings.size());
    for (const auto& wording : wordings) {
        result.push_back((*this)(wording));
    }
    return result;
}

// Copies the key as given and translates only the value.
HelpRow Say::row(std::string_view key, const Wording& value) const {
    return HelpRow{std::string(key), (*this)(value)};
}

}  // namespace help

// Calls every builder on each call, so each call returns freshly built topics. Reordering this
// list reorders the topics shown.
std::vector<HelpTopic> helpTopics(Language language) {
    return {
        help::gettingStartedTopic(language),  help::objectsTopic(language),
        help::writingTopic(language),         help::graphTopic(language),
        help::covTrendsTopic(language),       help::managementTopic(language),
        help::networksTopic(language),        help::logTopic(language),
        help::troubleshootingTopic(language), help::privacyTopic(language),
        help::shortcutsTopic(language),
    };
}

namespace L10n::Help {

std::vector<HelpTopic> topics() {
    // In the language of every other text, so the topics never differ from the window around
    // them.
    return helpTopics(L10n::textLanguage());
}

}  // namespace L10n::Help

}  // namespace delver
