#pragma once

#include <cstdint>
#include <string>

namespace delver::L10n::Trend {

// The trend-log tab.
std::string last(std::int64_t n);
std::string limitHelp();
// Singular only for exactly 1; 0 and negative counts take the plural.
std::string recordCount(std::int64_t n);
std::string noRecords();
// "CSV…" in every language; reads no language.
std::string csvButton();
std::string csvHelp();

}  // namespace delver::L10n::Trend
