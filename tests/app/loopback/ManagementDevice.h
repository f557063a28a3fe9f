// A simulated device for the tests of device management, trend logs, alarms and files.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "protocol/Bytes.h"
#include "protocol/IPEndpoint.h"
#include "tests/engine/support/FakeDevice.h"

namespace delver::test {

// One device on a loopback socket of its own, independent of the code under test: requests are
// taken apart and answers written octet by octet by the standard's rules
// (tests/reader/support/WireBytes.h). It answers a Who-Is with its I-Am, ReadProperty of its
// object list and of stored properties, and ReadPropertyMultiple of stored properties (property
// all gives every stored one); other properties get an unknown-property error. Any other
// confirmed service is answered by the answer set for it, or rejected as unrecognized.
//
// Threads: the device answers on its own thread; every member may be called from the test's.
class ManagementDevice {
  public:
    static constexpr std::uint8_t deviceCommunicationControl = 17;
    static constexpr std::uint8_t reinitializeDevice = 20;
    static constexpr std::uint8_t readRange = 26;
    static constexpr std::uint8_t getEventInformation = 29;

    // The answer APDUs to one request (invoke id, service data); none: the device stays silent.
    using Answer = std::function<std::vector<Bytes>(std::uint8_t invokeID, const Bytes& data)>;

    static constexpr std::uint32_t packed(std::uint32_t type, std::uint32_t instance) {
        return type << 22 | instance;
    }

    // The device object is named `name` ("" leaves the name empty).
    ManagementDevice(std::uint32_t instance, const std::string& name);
    ~ManagementDevice();
    ManagementDevice(const ManagementDevice&) = delete;
    ManagementDevice& operator=(const ManagementDevice&) = delete;

    IPEndpoint endpoint() const;
    std::uint32_t instance() const { return instance_; }

    // Objects are listed in the order they are first given a property, after the device object.
    // `values` are application-tagged encodings.
    void setProperty(std::uint32_t object, std::uint32_t property, Bytes values);
    void setAnswer(std::uint8_t service, Answer answer);
    // The answers of a scripted service leave this long after their request.
    void setAnswerDelay(std::uint8_t service, std::chrono::milliseconds delay);
    // The service data of each request of this service received, in order.
    std::vector<Bytes> requestsOf(std::uint8_t service) const;

  private:
    struct State;
    std::vector<Reply> answer(const ReceivedDatagram& datagram);

    std::uint32_t instance_;
    std::unique_ptr<State> state_;
    FakeDevice device_;
};

}  // namespace delver::test
