// The object table's filter: which rows hold every term typed in the filter field.
#pragma once

#include <string_view>
#include <vector>

#include "app/ModelTypes.h"

namespace delver {

// The rows whose search text (type abbreviation, type name, instance, name, description,
// value; lowercased) holds every blank-separated term of the lowercased filter.
std::vector<ObjectEntry> filterObjects(const std::vector<ObjectEntry>& objects,
                                       std::string_view filterText);

// Whether `filterObjects` would keep a row; stops at the first match.
bool anyObjectMatches(const std::vector<ObjectEntry>& objects, std::string_view filterText);

}  // namespace delver
