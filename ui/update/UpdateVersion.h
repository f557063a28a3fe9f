// Comparing dotted version numbers part by part, as numbers rather than as text.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace delver::ui {

// The parts of a dotted version: split at every ".", empty parts dropped, each part read as a
// 64-bit decimal integer with an optional leading "+" or "-"; a part that is not such a number
// (letters, blanks, out of range) counts as 0. "2.1-beta" gives {2, 0}; "3..1" gives {3, 1}.
std::vector<std::int64_t> versionParts(std::string_view version);

// Whether `candidate` names a newer version than `installed`: at the first position where the
// parts differ (a missing part counts as 0), the candidate's is the greater. "2.0" and "2.0.0" are
// the same version.
bool isNewerVersion(std::string_view candidate, std::string_view installed);

}  // namespace delver::ui
