#pragma once

#include <cstdint>
#include <string>

namespace delver::L10n::Alarms {

// The alarms list.
// The word for the alarms.
std::string title();
// Title of the toolbar's Alarms button: the same word as title().
std::string alarmsButton();
std::string showAlarmsHelp();
std::string noAlarms();
// Inline Markdown.
std::string fallbackNote();
std::string unacknowledged();
std::string acknowledged();
std::string rowHelp();
// Singular only for exactly 1; 0 and negative counts take the plural.
std::string eventCount(std::int64_t n);

}  // namespace delver::L10n::Alarms
