#pragma once

#include <functional>
#include <string>
#include <vector>

namespace delver::test {

// One key of the catalogue, called with distinctive arguments where it takes any.
struct CatalogText {
    std::string key;
    std::function<std::string()> text;
    // Each must appear in the result exactly once, in every language.
    std::vector<std::string> arguments;
    // Texts that read no language: the result is the same in every language.
    bool sameInEveryLanguage = false;
};

// Every key of Help, Header, State, Settings, Toolbar, Devices, Objects, Properties, Notice,
// Failure and Log.
std::vector<CatalogText> catalogTexts();

}  // namespace delver::test
