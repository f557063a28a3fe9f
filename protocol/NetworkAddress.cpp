/*
 * Formats a network address as the network number, a colon and the MAC. It reads the MAC as an IP
 * endpoint where it can, else shows a single byte in decimal, else hex pairs.
 */
#include "protocol/NetworkAddress.h"

#include <cstdio>

#include "protocol/IPEndpoint.h"

namespace delver {

std::string NetworkAddress::description() const {
    std::string text = std::to_string(network) + ":";
    if (const auto endpoint = IPEndpoint::fromMacBytes(mac)) {
        text += endpoint->description();
    } else if (mac.size() == 1) {
        text += std::to_string(mac[0]);
    } else {
        for (auto byte : mac) {
            char pair[3];
            std::snprintf(pair, sizeof pair, "%02X", static_cast<unsigned>(byte));
            text += pair;
        }
    }
    return text;
}

}  // namespace delver
