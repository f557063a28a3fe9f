#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace delver::L10n::Settings {

std::string requestsSection();
std::string responseTimeout();
std::string responseTimeoutHelp();
std::string retries();
// The three below are the same in every language.
std::string milliseconds(std::int64_t n);
std::string seconds(std::int64_t n);
// The number followed by the unit text, which brings its own leading blank.
std::string numberWithUnit(std::int64_t n, std::string_view unit);
std::string discoverySection();
std::string limitRangeToggle();
std::string rangeFrom();
std::string rangeUpTo();
std::string limitRangeNote();
std::string invalidRangeNote();
std::string valuesSection();
std::string refreshInterval();
std::string refreshOff();
std::string refreshEvery(std::int64_t seconds);
std::string refreshNote();

}  // namespace delver::L10n::Settings
