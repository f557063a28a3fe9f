#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace delver::L10n::Log {

std::string started(std::uint16_t port, std::string_view detail);
std::string portInUse(std::string_view port, std::uint16_t ownPort);
std::string noNetwork();
std::string stopped();      // same as State::stopped()
std::string stoppedText();  // same as stopped()
std::string foundDevice(std::uint32_t instance, std::string_view address);
std::string showLogHelp();
std::string showRawHelp();
std::string counters(std::int64_t devices, std::int64_t requests, std::int64_t responses,
                     std::int64_t noResponse, std::int64_t errors);
std::string appShortName();  // the same in every language
// Warning lines when the engine had to skip events because the program fell behind.
std::string messagesNotShown(std::uint64_t count);
std::string changesNotApplied(std::uint64_t count);
// Devices that answered but could not be listed: a new Who-Is lists them.
std::string devicesNotListed(std::uint64_t count);

}  // namespace delver::L10n::Log
