#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/DiscoveredDevice.h"
#include "protocol/Bytes.h"
#include "tests/engine/support/FakeDevice.h"

namespace delver::test {

// An APDU as the device received it from the engine: a confirmed request (PDU type 0, not
// segmented) or a SegmentACK (PDU type 4).
struct ReceivedAPDU {
    enum class Kind { request, segmentACK, other };
    Kind kind = Kind::other;
    std::uint8_t invokeID = 0;
    std::uint8_t service = 0;   // of a request
    std::uint8_t sequence = 0;  // of a SegmentACK
    Bytes data;                 // a request's service data
};

// One property reference of a ReadPropertyMultiple request, read back octet by octet.
struct RequestedProperty {
    std::uint32_t object = 0;  // packed
    std::uint32_t property = 0;
    std::optional<std::uint32_t> index;
};

// Takes a ReadPropertyMultiple request's service data apart by the standard's layout: [0] object,
// opening [1], property references [0] (index [1]), closing [1]. Throws std::runtime_error on
// anything else.
std::vector<RequestedProperty> requestedProperties(ByteView data);

// The object and property of a ReadProperty request: [0] object, [1] property, [2] index.
RequestedProperty requestedProperty(ByteView data);

// A device on loopback that answers each APDU the engine sends with the APDUs its script returns
// (none: silent). Service choices of the requests it sees.
class ScriptedDevice {
  public:
    static constexpr std::uint8_t readProperty = 12;
    static constexpr std::uint8_t readPropertyMultiple = 14;
    static constexpr std::uint8_t writeProperty = 15;
    static constexpr std::uint8_t subscribeCOV = 5;
    static constexpr std::uint8_t deviceCommunicationControl = 17;
    static constexpr std::uint8_t reinitializeDevice = 20;
    static constexpr std::uint8_t readRange = 26;
    static constexpr std::uint8_t getEventInformation = 29;

    // Runs on the device's thread for every APDU received, in order.
    using Script = std::function<std::vector<Bytes>(const ReceivedAPDU&)>;

    ScriptedDevice();

    void setScript(Script script);
    // The device as its I-Am would announce it.
    DiscoveredDevice discovered(std::uint32_t instance, std::uint32_t maxAPDU) const;

    // The confirmed requests received so far, in order.
    std::vector<ReceivedAPDU> requests() const;
    std::vector<ReceivedAPDU> requestsFor(std::uint8_t service) const;

  private:
    FakeDevice device_;
};

// What the engine sent, as the device saw it.
ReceivedAPDU parseAPDU(ByteView datagram);

}  // namespace delver::test
