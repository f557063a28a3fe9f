#pragma once

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "localization/L10nCore.h"
#include "localization/Language.h"

namespace delver::test {

// A text as the given language reads it.
inline std::string inLanguage(Language language, const std::function<std::string()>& text) {
    const L10n::ScopedLanguage scope(language);
    return text();
}

// The five wordings of one text, in language order.
using Wordings = std::array<std::string, 5>;

// A text with the wording it must have: one wording fixes the English text only, five fix
// every language, in language order.
struct TextCase {
    std::string name;
    std::function<std::string()> text;
    std::vector<std::string> expected;
};

inline void expectWordings(const std::vector<TextCase>& cases) {
    for (const auto& c : cases) {
        ASSERT_TRUE(c.expected.size() == 1 || c.expected.size() == allLanguages.size()) << c.name;
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(inLanguage(allLanguages[i], c.text), c.expected[i])
                << c.name << " in " << rawValue(allLanguages[i]);
        }
    }
}

// The cases of a text that picks by value: each value with the wordings it must give.
template <typename Value, typename Text>
std::vector<TextCase> casesByValue(const std::vector<std::pair<Value, Wordings>>& table,
                                   Text text) {
    std::vector<TextCase> cases;
    for (const auto& [value, wordings] : table) {
        cases.push_back({::testing::PrintToString(value),
                         [text, value = value] { return text(value); },
                         {wordings.begin(), wordings.end()}});
    }
    return cases;
}

}  // namespace delver::test
