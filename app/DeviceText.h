// A device's text as the model keeps it: whole, bounded only against hostile devices.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/BACnetValue.h"
#include "protocol/ObjectType.h"
#include "protocol/PropertyID.h"

namespace delver {

// Bytes of a device's text that the model keeps (names, values, descriptions, vendor, model,
// trend records, property rows). No real device sends a text this long, so what the model stores,
// searches and exports is what was read; a hostile device's megabytes are cut once, where they
// enter, with "…". Views cut what they lay out (`shownText`, `displayName`).
inline constexpr std::size_t deviceTextBytes = 64 * 1024;

// The text cut to `deviceTextBytes`, between whole characters.
std::string deviceText(std::string_view text);

// The text of a property's values as `ValueFormatter::listText` writes it, cut the same way and
// formatted only as far as it is kept.
std::string deviceText(const std::vector<BACnetValue>& values, PropertyID property,
                       ObjectType objectType);

}  // namespace delver
