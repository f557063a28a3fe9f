// The plotted objects' keys grouped by device, so that each device is asked once per refresh.
#include "app/PlottedKeys.h"

namespace delver {

std::unordered_map<std::string, std::vector<ObjectKey>> groupPlottedKeys(
    const std::vector<ObjectKey>& keys) {
    std::unordered_map<std::string, std::vector<ObjectKey>> groups;
    for (const ObjectKey& key : keys) {
        groups[key.device].push_back(key);
    }
    return groups;
}

}  // namespace delver
