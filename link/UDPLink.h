#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "link/UDPLinkError.h"
#include "protocol/Bytes.h"
#include "protocol/IPEndpoint.h"

namespace asio {
class io_context;
}

namespace delver {

// One bound IPv4 UDP socket that receives on an Asio io_context. It knows nothing of BACnet: it
// moves datagrams of bytes between a handler and endpoints. A link is never reopened; a new
// start makes new links. Links must go before the io_context they receive on.
class UDPLink {
  public:
    // Called once per received datagram, in arrival order, on the thread that runs the context,
    // with exactly the received bytes (cut to the first `bufferSize`) and the sender. It must not
    // throw.
    using Handler = std::function<void(Bytes bytes, IPEndpoint sender)>;

    static constexpr std::size_t bufferSize = 2048;

    // Opens a socket with SO_REUSEADDR, SO_REUSEPORT and SO_BROADCAST, bound to `address` and
    // `port` (host order; 0 for any local address, and for a port the system chooses), and starts
    // receiving. Throws UDPLinkError::socketFailed or UDPLinkError::bindFailed (with the asked
    // port; nothing stays open then).
    UDPLink(asio::io_context& context, std::uint16_t port, std::uint32_t address, Handler handler);
    // Closes the link.
    ~UDPLink();
    UDPLink(const UDPLink&) = delete;
    UDPLink& operator=(const UDPLink&) = delete;

    // The bound port as the system reports it (the chosen one when 0 was asked for).
    std::uint16_t port() const { return port_; }

    // Sends one datagram; callable from any thread. Throws UDPLinkError::closed after close, and
    // UDPLinkError::sendFailed when it did not leave whole (the link stays open).
    void send(ByteView bytes, IPEndpoint to);

    // Closes the socket at once, so that its port is free when this returns. No datagram reaches
    // the handler after a close made on the context's thread; one made on another thread may
    // still let through a datagram whose handler has already begun.
    void close();
    bool isClosed() const;

    // Whether another socket holds the UDP port (port 0: false). Binds a test socket without any
    // reuse option, which fails whenever the port is held, even by a socket that allows reuse.
    static bool isPortInUse(std::uint16_t port);

  private:
    struct State;
    std::shared_ptr<State> state_;
    std::uint16_t port_ = 0;
};

}  // namespace delver
