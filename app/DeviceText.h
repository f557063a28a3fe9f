// A device's text as the model keeps it: cut once, where it enters, to a bounded length.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace delver {

// Characters of a device's text that the model keeps (names, values, descriptions, vendor,
// model): a longer text is cut once, where it enters, with "…", so that no view ever lays out
// megabytes. The property pane keeps its values whole; it cuts what it shows.
inline constexpr std::size_t deviceTextCharacters = 1000;

// The text cut to `deviceTextCharacters`, between whole characters.
std::string deviceText(std::string_view text);

}  // namespace delver
