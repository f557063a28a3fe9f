#include "link/SharedPortListener.h"

#include <algorithm>
#include <optional>

namespace delver {

SharedPortListener::SharedPortListener(asio::io_context& context, std::uint16_t port,
                                       const std::vector<NetworkInterface>& interfaces,
                                       const UDPLink::Handler& handler) {
    std::vector<std::uint32_t> wanted;
    for (const auto& interface : interfaces) {
        if (std::find(wanted.begin(), wanted.end(), interface.broadcast) == wanted.end()) {
            wanted.push_back(interface.broadcast);
        }
    }
    // The limited broadcast is always wanted and goes last unless an interface already reported
    // it.
    if (std::find(wanted.begin(), wanted.end(), limitedBroadcast) == wanted.end()) {
        wanted.push_back(limitedBroadcast);
    }
    std::optional<UDPLinkError> firstError;
    for (std::uint32_t address : wanted) {
        try {
            links_.push_back(std::make_unique<UDPLink>(context, port, address, handler));
            addresses_.push_back(address);
        } catch (const UDPLinkError& error) {
            if (!firstError) {
                firstError = error;
            }
        }
    }
    // The wanted list is never empty, so no open links means at least one error was caught.
    if (links_.empty() && firstError) {
        throw *firstError;
    }
}

std::vector<std::uint32_t> SharedPortListener::addresses() const {
    return addresses_;
}

// Calling this twice is harmless, because UDPLink::close returns at once on an already closed
// link.
void SharedPortListener::close() {
    for (auto& link : links_) {
        link->close();
    }
}

}  // namespace delver
