// The plotted objects' keys grouped by device, so that each device is asked once per refresh.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "app/ModelTypes.h"

namespace delver {

// Keys grouped by device, each group in the order given.
std::unordered_map<std::string, std::vector<ObjectKey>> groupPlottedKeys(
    const std::vector<ObjectKey>& keys);

}  // namespace delver
