// The plotted objects' keys grouped by device, so that each device is asked once per refresh.
#include "app/PlottedKeys.h"

namespace delver {

std::unordered_map<std::string, std::vector<PlotKey>> groupPlottedKeys(
    const std::vector<PlotKey>& keys) {
    std::unordered_map<std::string, std::vector<PlotKey>> groups;
    for (const PlotKey& key : keys) {
        groups[key.device].push_back(key);
    }
    return groups;
}

}  // namespace delver
