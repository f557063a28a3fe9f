#pragma once

#include <functional>
#include <string>
#include <vector>

#include "localization/Language.h"

namespace delver::test {

// One key of the catalogue, called with distinctive arguments where it takes any. A key that
// picks by value or by count stands once per kind of value, named "Key(value)".
struct CatalogText {
    std::string key;
    std::function<std::string()> text;
    // Each must appear in the result exactly once, in every language.
    std::vector<std::string> arguments;
    // Texts that read no language: the result is the same in every language.
    bool sameInEveryLanguage = false;

    // The text as the given language reads it.
    std::string in(Language language) const;
    // The key without the value it was called with.
    std::string baseKey() const;
};

// Every key of every namespace of the texts, in namespace order.
std::vector<CatalogText> catalogTexts();

}  // namespace delver::test
