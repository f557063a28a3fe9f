// Many simulated BACnet/IP devices on plain UDP sockets, for the model's tests and benchmarks.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "protocol/IPEndpoint.h"

namespace delver::test {

// A set of devices, each on a UDP socket of its own, all served by one thread and independent
// of the code under test: requests are taken apart and answers written octet by octet by the
// standard's rules (tests/reader/support/WireBytes.h).
//
// Each device has the object list: its device object, then analog inputs 1, 2, ... It answers
// ReadProperty of the object list (whole, or by index when the whole list does not fit its
// maximum APDU, which it refuses with Abort segmentation-not-supported like a real device), and
// ReadPropertyMultiple of object-name, vendor-name, model-name, description, system-status,
// present-value (a real), status-flags and units (degrees Celsius); any other property gets an
// unknown-property error. An answer longer than the maximum APDU is refused the same way.
//
// A Who-Is that reaches the listener socket makes every device (within the Who-Is limits) send
// its I-Am to the asker from its own socket, so each device is found at its own endpoint.
class DeviceFarm {
  public:
    struct Options {
        std::size_t devices = 1;
        std::uint32_t firstInstance = 1000;  // device k has instance firstInstance + k
        std::size_t objectsPerDevice = 10;   // the device object included
        std::uint32_t maxAPDU = 1476;
        // Each answer leaves this long after its request arrived.
        std::chrono::milliseconds answerDelay{0};
        // Device k sends its I-Am k times this long after the Who-Is, as real devices spread
        // their answers; a burst of hundreds at once can overflow a receiver's socket buffer.
        std::chrono::microseconds iAmSpacing{200};
        // Where the sockets bind (host order).
        std::uint32_t address = 0x7F000001;
        // Device k binds to `address` + k % `addresses`: with as many addresses as devices, each
        // device is a host of its own, as on a site of IP devices; 1 puts every device on one
        // host, like devices behind one router.
        std::uint32_t addresses = 1;
        // The listener's port (bound with address reuse, to hear broadcasts); 0: any free port.
        std::uint16_t whoIsPort = 0;
        // The listener's bind address; a broadcast is only heard on 0.0.0.0.
        std::uint32_t whoIsAddress = 0x7F000001;
        // Create the sockets in this network namespace (a path under /var/run/netns).
        std::optional<std::string> namespacePath;
    };

    // Throws std::system_error when a socket cannot be made or bound.
    explicit DeviceFarm(Options options);
    ~DeviceFarm();
    DeviceFarm(const DeviceFarm&) = delete;
    DeviceFarm& operator=(const DeviceFarm&) = delete;

    const Options& options() const { return options_; }
    // Where to send a Who-Is.
    IPEndpoint whoIsEndpoint() const;
    IPEndpoint endpointOf(std::size_t device) const;
    std::uint32_t instanceOf(std::size_t device) const {
        return options_.firstInstance + static_cast<std::uint32_t>(device);
    }

    // A silent device still announces itself but answers no confirmed request.
    void setSilent(std::size_t device, bool silent);

    // Confirmed requests received by one device, and by all (silent ones included).
    std::size_t requestsOf(std::size_t device) const;
    std::size_t totalRequests() const;
    // Octets of every answer APDU sent (not of refusals).
    std::size_t answerOctets() const;
    // The service choice of every confirmed request one device received, in order.
    std::vector<std::uint8_t> servicesOf(std::size_t device) const;

    // The analog input's present value every device answers: instance × 1.5.
    static float presentValueOf(std::uint32_t inputInstance) {
        return static_cast<float>(inputInstance) * 1.5F;
    }

  private:
    struct State;
    void run();

    Options options_;
    std::unique_ptr<State> state_;
    std::thread thread_;
};

}  // namespace delver::test
