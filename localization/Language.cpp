/*
 * Maps the Language enum to and from its two-letter codes, and picks the interface language from
 * an ordered list of locale identifiers, reading the system's list through QLocale.
 */
#include "localization/Language.h"

#include <QLocale>
#include <QStringList>

namespace delver {

std::string_view rawValue(Language language) {
    switch (language) {
        case Language::en:
            return "en";
        case Language::nl:
            return "nl";
        case Language::de:
            return "de";
        case Language::fr:
            return "fr";
        case Language::es:
            return "es";
    }
    return "en";
}

std::optional<Language> languageFromRawValue(std::string_view code) {
    for (Language l : allLanguages) {
        if (rawValue(l) == code) {
            return l;
        }
    }
    return std::nullopt;
}

namespace {

// The language code of a locale identifier such as "nl-NL", "fr_CA" or "zh-Hans-CN".
std::string languageCode(const std::string& identifier) {
    const QLocale locale(QString::fromStdString(identifier));
    // QLocale falls back to the C locale for a name it cannot parse, so an empty or malformed
    // identifier yields an empty code, which matches none of ours.
    if (locale.language() == QLocale::C || locale.language() == QLocale::AnyLanguage) {
        return {};
    }
    return QLocale::languageToCode(locale.language()).toStdString();
}

}  // namespace

// For ["zh-Hans-CN", "fr_CA"], the first gives zh, which is not ours, and the second gives fr, so
// French wins; an empty list gives English.
Language preferredLanguage(const std::vector<std::string>& preferredIdentifiers) {
    for (const auto& identifier : preferredIdentifiers) {
        if (auto language = languageFromRawValue(languageCode(identifier))) {
            return *language;
        }
    }
    return Language::en;
}

Language systemPreferredLanguage() {
    std::vector<std::string> identifiers;
    for (const QString& name : QLocale::system().uiLanguages()) {
        identifiers.push_back(name.toStdString());
    }
    return preferredLanguage(identifiers);
}

}  // namespace delver
