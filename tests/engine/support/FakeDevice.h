#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "protocol/Bytes.h"
#include "protocol/IPEndpoint.h"
#include "tests/protocol/HexBytes.h"

namespace delver::test {

constexpr std::uint32_t loopback = IPEndpoint::loopbackAddress;

struct ReceivedDatagram {
    Bytes bytes;
    IPEndpoint sender;
    std::chrono::steady_clock::time_point at;
};

// One datagram of an answer, sent `delay` after the datagram that caused it arrived.
struct Reply {
    Bytes bytes;
    std::chrono::milliseconds delay{0};
};

// A scripted BACnet/IP device on a plain UDP socket, independent of the code under test: it
// records every datagram it receives and answers each with whatever its script returns (byte
// sequences the test writes out by hand). No answer, late, repeated or reordered answers are all
// a matter of the script.
class FakeDevice {
  public:
    // Called on the device's own thread for every datagram received, in arrival order.
    using Script = std::function<std::vector<Reply>(const ReceivedDatagram&)>;

    struct Options {
        std::uint32_t address = loopback;
        std::uint16_t port = 0;  // 0: the system chooses
        bool reuseAddress = false;
    };

    // Throws std::system_error when the socket cannot be bound.
    explicit FakeDevice(Options options);
    FakeDevice() : FakeDevice(Options{}) {}
    ~FakeDevice();
    FakeDevice(const FakeDevice&) = delete;
    FakeDevice& operator=(const FakeDevice&) = delete;

    IPEndpoint endpoint() const { return endpoint_; }

    // Without a script the device stays silent.
    void setScript(Script script);

    // Sends a datagram now, from the device's socket.
    void send(ByteView bytes, IPEndpoint to);

    std::vector<ReceivedDatagram> received() const;
    // Waits until at least `count` datagrams have arrived; false when the time (stretched by
    // test::watchdog) ran out.
    bool waitForReceived(std::size_t count, std::chrono::milliseconds timeout) const;

    // The invoke id of a confirmed request as this engine sends them (BVLL, NPDU with or without
    // a destination, then the APDU's third octet); nothing for anything else.
    static std::optional<std::uint8_t> invokeIDOf(ByteView request);
    // The offset of the APDU in a BVLL/NPDU datagram without source address.
    static std::optional<std::size_t> apduOffset(ByteView datagram);

  private:
    struct Scheduled {
        std::chrono::steady_clock::time_point due;
        Bytes bytes;
        IPEndpoint to;
    };

    void run();
    void sendNow(ByteView bytes, IPEndpoint to);

    int descriptor_ = -1;
    int wake_ = -1;  // eventfd that ends the thread
    IPEndpoint endpoint_;

    mutable std::mutex mutex_;
    mutable std::condition_variable arrived_;
    std::shared_ptr<const Script> script_;  // shared, so that each datagram does not copy it
    std::vector<ReceivedDatagram> received_;
    std::vector<Scheduled> scheduled_;  // touched on the device's thread only

    std::thread thread_;
};

}  // namespace delver::test
