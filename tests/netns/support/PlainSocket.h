#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "protocol/Bytes.h"
#include "protocol/IPEndpoint.h"
#include "tests/netns/support/Lab.h"

namespace delver::netns {

struct Datagram {
    Bytes bytes;
    IPEndpoint sender;
};

// A plain UDP socket for tests, independent of the code under test: in this process's network
// namespace, or in a lab member's (the socket stays there whichever thread uses it).
class PlainSocket {
  public:
    PlainSocket();
    // Throws std::system_error when the namespace cannot be entered.
    explicit PlainSocket(const LabMember& member);
    ~PlainSocket();
    PlainSocket(const PlainSocket&) = delete;
    PlainSocket& operator=(const PlainSocket&) = delete;

    // Binds with SO_BROADCAST and, when asked, SO_REUSEADDR; false when the system refuses.
    bool bind(std::uint32_t address, std::uint16_t port, bool reuseAddress);
    // The bound port.
    std::uint16_t port() const;

    // True when the whole datagram left.
    bool send(ByteView bytes, IPEndpoint to);

    // The next datagram within the time (stretched by test::watchdog), or nothing.
    std::optional<Datagram> receive(std::chrono::milliseconds timeout);
    // The next datagram from `from` within the time (stretched likewise); others (such as our own
    // broadcasts) are skipped.
    std::optional<Datagram> receiveFrom(IPEndpoint from, std::chrono::milliseconds timeout);

  private:
    std::optional<Datagram> receiveWithin(std::chrono::milliseconds timeout);

    int descriptor_ = -1;
};

}  // namespace delver::netns
