#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace delver::L10n::Devices {

std::string title();
std::string defaultName(std::uint32_t instance);  // the same in every language
// The singular only for exactly 1; 0 and negative counts take the plural.
std::string objectCount(std::int64_t n);
std::string reading();
std::string readingProgress(std::int64_t done, std::int64_t total);
std::string noAnswer();
std::string readAgainButton();
std::string readAgainHelp();
std::string noDevicesYet();
std::string vendor(std::uint32_t id);
std::string maxAPDU(std::uint32_t size, std::string_view segmentation);

}  // namespace delver::L10n::Devices
