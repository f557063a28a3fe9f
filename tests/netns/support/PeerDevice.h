#pragma once

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "protocol/IPEndpoint.h"
#include "tests/netns/support/ChildProcess.h"
#include "tests/netns/support/Lab.h"

namespace delver::netns {

// How to start the simulated device of tests/peer/device.js (see its options there).
struct PeerOptions {
    std::string member = "peer";  // the lab member whose namespace it runs in
    std::uint32_t instance = 1234;
    std::uint16_t port = 47808;
    int analogInputs = 3;
    int analogValues = 2;
    int binaryValues = 2;
    std::vector<std::string> extraArguments;  // e.g. {"--no-rpm"} or {"--max-apdu", "206"}
};

// A simulated BACnet device, running in a lab namespace for as long as this object lives.
class PeerDevice {
  public:
    // Why the peer cannot run on this machine (Node.js or its packages missing: run
    // scripts/peer-setup.sh), or nothing.
    static std::optional<std::string> unavailableReason();

    // Starts the device and waits until its socket is bound. Throws std::runtime_error when it
    // does not come up.
    PeerDevice(const Lab& lab, const PeerOptions& options);

    // Where it listens: its member's lab address and its port.
    IPEndpoint endpoint() const { return endpoint_; }
    std::uint32_t instance() const { return instance_; }

    // Ends it now rather than when this object goes.
    void stop() { process_.stop(); }

  private:
    IPEndpoint endpoint_;
    std::uint32_t instance_;
    ChildProcess process_;
};

// True when every test must really run (CI=true): then a missing tool fails instead of skipping.
inline bool everythingRequired() {
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::string(ci) == "true";
}

}  // namespace delver::netns

// In a test body: skips the test when the peer cannot run here, or fails under CI.
#define DELVER_REQUIRE_PEER()                                                    \
    do {                                                                         \
        if (const auto why = ::delver::netns::PeerDevice::unavailableReason()) { \
            if (::delver::netns::everythingRequired()) {                         \
                FAIL() << *why;                                                  \
            }                                                                    \
            GTEST_SKIP() << *why;                                                \
        }                                                                        \
    } while (false)
