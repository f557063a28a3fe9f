// The simulated device the model's loopback tests talk to; each fixture sets up what it answers.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "protocol/Bytes.h"
#include "protocol/IPEndpoint.h"
#include "tests/engine/support/FakeDevice.h"
#include "tests/reader/support/ScriptedDevice.h"

namespace delver::test {

// One device on a loopback socket of its own, written independently of the code under test:
// requests are taken apart and answers written octet by octet by the standard's rules
// (tests/reader/support/WireBytes.h). It answers a Who-Is with its I-Am, ReadProperty of its
// object list and of any stored property, ReadPropertyMultiple of stored properties (property
// all gives every stored one of the object), WriteProperty of a present value (a null puts the
// relinquish default back) and SubscribeCOV with a Simple-ACK. Properties it does not hold get
// an unknown-property error; refused properties an error of their own. A service given an answer
// of its own is answered by it; any other service is rejected as unrecognized.
//
// Threads: the device answers on its own thread; every member may be called from the test's.
class SimulatedDevice : public ServiceChoices {
  public:
    // The answer APDUs to one request (invoke id, service data); none: the device stays silent.
    using Answer = std::function<std::vector<Bytes>(std::uint8_t invokeID, const Bytes& data)>;

    // What the device object says of itself.
    struct Identity {
        std::string name;
        std::string vendor;
        std::string modelName;
    };

    // An object's packed identifier: type × 2^22 + instance.
    static constexpr std::uint32_t packed(std::uint32_t type, std::uint32_t instance) {
        return type << 22 | instance;
    }

    // The device object holds its name, vendor name and model name, in that order.
    SimulatedDevice(std::uint32_t instance, const Identity& identity);
    ~SimulatedDevice();
    SimulatedDevice(const SimulatedDevice&) = delete;
    SimulatedDevice& operator=(const SimulatedDevice&) = delete;

    IPEndpoint endpoint() const;
    std::uint32_t instance() const { return instance_; }
    std::uint32_t deviceObject() const { return packed(8, instance_); }

    // Objects are listed in the order they are first given a property, after the device object.
    // `values` are application-tagged encodings, one or more values.
    void setProperty(std::uint32_t object, std::uint32_t property, Bytes values);
    // The object list the device answers from now on, in place of its own (which lists every
    // object given a property, the device object first).
    void setListedObjects(std::vector<std::uint32_t> objects);
    // Answers reads of this property with this error class and code.
    void refuseProperty(std::uint32_t object, std::uint32_t property, std::uint32_t errorClass,
                        std::uint32_t errorCode);
    // The stored encoding of a property, or nothing.
    std::optional<Bytes> property(std::uint32_t object, std::uint32_t property) const;

    // Requests of this service are answered by `answer` from now on, before anything else
    // configured for it but silence.
    void setAnswer(std::uint8_t service, Answer answer);

    // No answer to any confirmed request while set (the I-Am still goes out).
    void setSilent(bool silent);
    // No answer to requests of this service while set.
    void setSilentFor(std::uint8_t service, bool silent);
    // No answer to the next request of this service; later ones are answered again.
    void ignoreNext(std::uint8_t service);
    // Answers of this service leave this long after their request.
    void setAnswerDelay(std::uint8_t service, std::chrono::milliseconds delay);
    // Requests of this service are answered with an Error of this class and code.
    void refuseService(std::uint8_t service, std::uint32_t errorClass, std::uint32_t errorCode);

    // The service data of each confirmed request of this service received, in order.
    std::vector<Bytes> requestsOf(std::uint8_t service) const;
    // The service choice of every confirmed request received, in order.
    std::vector<std::uint8_t> services() const;
    // Where the model's requests come from (its engine's socket); nothing before the first.
    std::optional<IPEndpoint> asker() const;

    struct Write {
        std::uint32_t object = 0;
        std::uint32_t property = 0;
        Bytes values;  // as sent, between the opening and closing tag [3]
        std::optional<std::uint32_t> priority;
    };
    std::vector<Write> writes() const;

    struct Subscription {
        std::uint32_t processID = 0;
        std::uint32_t object = 0;
        std::optional<bool> confirmed;
        std::optional<std::uint32_t> lifetime;
    };
    std::vector<Subscription> subscriptions() const;

    struct Notified {
        std::uint32_t property = 0;
        std::optional<std::uint32_t> index;
        Bytes values;
    };
    // Sends an UnconfirmedCOVNotification naming `deviceInstance` from this device's socket.
    void notify(IPEndpoint to, std::uint32_t processID, std::uint32_t deviceInstance,
                std::uint32_t object, const std::vector<Notified>& values);

  private:
    struct State;
    std::vector<Reply> answer(const ReceivedDatagram& datagram);

    std::uint32_t instance_;
    std::unique_ptr<State> state_;
    FakeDevice device_;
};

}  // namespace delver::test
