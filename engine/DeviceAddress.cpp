/*
 * Builds a device address's readable text: the endpoint's own description, then the routed
 * network's text when there is one.
 */
#include "engine/DeviceAddress.h"

namespace delver {

std::string DeviceAddress::description() const {
    std::string text = endpoint.description();
    if (network) {
        text += " \u203A ";
        text += network->description();
    }
    return text;
}

}  // namespace delver
