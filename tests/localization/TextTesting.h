#pragma once

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "localization/L10nCore.h"
#include "localization/Language.h"

namespace delver::testing {

// A text as the given language reads it.
inline std::string inLanguage(Language language, const std::function<std::string()>& text) {
    L10n::ScopedLanguage scope(language);
    return text();
}

// The five wordings of one text, in language order.
using Wordings = std::array<std::string, 5>;

struct TextCase {
    std::string name;
    std::function<std::string()> text;
    Wordings expected;
};

// Checks every case in every language.
inline void expectWordings(const std::vector<TextCase>& cases) {
    for (const auto& c : cases) {
        for (std::size_t i = 0; i < allLanguages.size(); ++i) {
            EXPECT_EQ(inLanguage(allLanguages[i], c.text), c.expected[i])
                << c.name << " in " << rawValue(allLanguages[i]);
        }
    }
}

struct EnglishCase {
    std::string name;
    std::function<std::string()> text;
    std::string expected;
};

inline void expectEnglish(const std::vector<EnglishCase>& cases) {
    for (const auto& c : cases) {
        EXPECT_EQ(inLanguage(Language::en, c.text), c.expected) << c.name;
    }
}

}  // namespace delver::testing
