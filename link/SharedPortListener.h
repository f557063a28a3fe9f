#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "link/NetworkInterface.h"
#include "link/UDPLink.h"

namespace delver {

// Hears the broadcasts on a UDP port that another program holds, without taking that program's
// unicast datagrams. On Linux a second socket bound to the port on any address would receive the
// unicast datagrams meant for the holder; sockets bound to the broadcast addresses receive only
// datagrams sent to those, which reach every socket bound to the port. So this listens with one
// link on each interface's broadcast address and one on 255.255.255.255. The holder must allow
// reuse of its address (SO_REUSEADDR), as BACnet programs do; otherwise nothing can listen.
class SharedPortListener {
  public:
    static constexpr std::uint32_t limitedBroadcast = 0xFFFFFFFF;

    // Opens the links on `port` for the broadcast addresses of `interfaces` (repeats once) and
    // the limited broadcast. Throws the first UDPLinkError when not one of them could be opened.
    SharedPortListener(asio::io_context& context, std::uint16_t port,
                       const std::vector<NetworkInterface>& interfaces,
                       const UDPLink::Handler& handler);

    // The broadcast addresses it listens on, in the order they were opened.
    std::vector<std::uint32_t> addresses() const;

    // Closes every link at once.
    void close();

  private:
    std::vector<std::unique_ptr<UDPLink>> links_;
    std::vector<std::uint32_t> addresses_;
};

}  // namespace delver
