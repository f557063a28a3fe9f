#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace delver {

// The interface languages, in the order by which a text picks its wording.
enum class Language { en, nl, de, fr, es };

inline constexpr std::array<Language, 5> allLanguages{Language::en, Language::nl, Language::de,
                                                      Language::fr, Language::es};

// The two-letter code: "en", "nl", "de", "fr", "es".
std::string_view rawValue(Language language);
// Exactly one of the five codes (whole, case-sensitive), else nothing.
std::optional<Language> languageFromRawValue(std::string_view code);

// The language rule: the first identifier whose language code is one of ours decides;
// region and script play no part; English when none matches.
Language preferredLanguage(const std::vector<std::string>& preferredIdentifiers);
// The rule applied to the system's preferred languages, computed anew on each call.
Language systemPreferredLanguage();

}  // namespace delver

template <>
struct std::hash<delver::Language> {
    std::size_t operator()(delver::Language l) const noexcept {
        return std::hash<std::string_view>{}(delver::rawValue(l));
    }
};
