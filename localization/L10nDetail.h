#pragma once

#include <string>

namespace delver::L10n::Detail {

// The detail pane's tabs and the trend's time column.
std::string trendTab();
std::string scheduleTab();
std::string timeColumn();

}  // namespace delver::L10n::Detail
