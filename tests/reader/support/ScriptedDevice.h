#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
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

// Reads the tagged items of a request's service data: a tag octet (number in the high nibble,
// 0x08 context class, length or 6 opening / 7 closing in the low three bits; length 5 takes a
// length octet).
class TagReader {
  public:
    explicit TagReader(ByteView data) : data_(data) {}

    bool atEnd() const { return offset_ >= data_.size(); }
    // Where the next item starts.
    std::size_t offset() const { return offset_; }
    std::uint8_t peek() const {
        if (atEnd()) {
            throw std::runtime_error("request ends early");
        }
        return data_[offset_];
    }
    std::uint8_t numberOfNext() const { return peek() >> 4; }
    bool nextIsContext(std::uint8_t number) const {
        return !atEnd() && (peek() & 0x08) && (peek() & 0x07) < 6 && numberOfNext() == number;
    }
    void expect(std::uint8_t octet) {
        if (peek() != octet) {
            throw std::runtime_error("unexpected octet in request");
        }
        ++offset_;
    }
    // A context-tagged number that may be left out: nothing when the next item is another.
    std::optional<std::uint32_t> optionalNumber(std::uint8_t number) {
        return nextIsContext(number) ? std::optional(contextNumber(number)) : std::nullopt;
    }
    // A context-tagged unsigned number of 1 to 4 octets.
    std::uint32_t contextNumber(std::uint8_t number) {
        if (!nextIsContext(number)) {
            throw std::runtime_error("expected a context number");
        }
        const std::size_t length = peek() & 0x07;
        ++offset_;
        if (length < 1 || length > 4 || offset_ + length > data_.size()) {
            throw std::runtime_error("bad number length");
        }
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < length; ++i) {
            value = value << 8 | data_[offset_++];
        }
        return value;
    }

  private:
    ByteView data_;
    std::size_t offset_ = 0;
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

// The confirmed services a simulated device tells apart, by their service choice.
struct ServiceChoices {
    static constexpr std::uint8_t subscribeCOV = 5;
    static constexpr std::uint8_t readProperty = 12;
    static constexpr std::uint8_t readPropertyMultiple = 14;
    static constexpr std::uint8_t writeProperty = 15;
    static constexpr std::uint8_t deviceCommunicationControl = 17;
    static constexpr std::uint8_t reinitializeDevice = 20;
    static constexpr std::uint8_t readRange = 26;
    static constexpr std::uint8_t getEventInformation = 29;
};

// A device on loopback that answers each APDU the engine sends with the APDUs its script returns
// (none: silent).
class ScriptedDevice : public ServiceChoices {
  public:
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
