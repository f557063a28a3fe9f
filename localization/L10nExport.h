#pragma once

#include <string>

namespace delver::L10n::Export {

// The CSV export commands.
std::string exportObjectsButton();
// "CSV" in every language; reads no language.
std::string csvLabel();
std::string exportObjectsHelp();
std::string exportTrendButton();

}  // namespace delver::L10n::Export
