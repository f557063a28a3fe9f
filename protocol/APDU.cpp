/*
 * Turns BACnet APDUs into octets and back. An APDU keeps one PDU struct in storage_; appendTo
 * visits it with Encoder, which writes into the caller's buffer, and encode does the same into a
 * fresh one. decode reads the type from the first octet's high nibble and the flags from its low
 * nibble, checks the length before each fixed field and throws BACnetDecodingError on short or
 * unknown input.
 */
#include "protocol/APDU.h"

#include <initializer_list>
#include <vector>

#include "protocol/BACnetDecoder.h"
#include "protocol/BACnetEncoder.h"
#include "protocol/BACnetValue.h"
#include "protocol/DecodingError.h"

namespace delver {
namespace {

// Flag bits sit in the first octet's low nibble and mean different things by type: SA and NAK
// share 0x02, SA in confirmed requests and NAK in segment acks.
constexpr std::uint8_t segmentedBit = 0x08;          // SEG
constexpr std::uint8_t moreFollowsBit = 0x04;        // MOR
constexpr std::uint8_t segmentedAcceptedBit = 0x02;  // SA
constexpr std::uint8_t negativeBit = 0x02;           // NAK
constexpr std::uint8_t fromServerBit = 0x01;         // SRV

// decode maps this nibble back by number, so each Kind must equal its case there, from
// confirmedRequest 0 through abort 7.
std::uint8_t typeBits(APDU::Kind kind) {
    return static_cast<std::uint8_t>(kind) << 4;
}

// The sequence number comes before the window size; decode reads the two in that order right after
// the invoke ID.
void appendSegment(Bytes& bytes, const std::optional<APDU::Segment>& segment) {
    if (segment) {
        bytes.push_back(segment->sequence);
        bytes.push_back(segment->window);
    }
}

std::uint8_t segmentFlags(const std::optional<APDU::Segment>& segment) {
    if (!segment)
        return 0;
    return segmentedBit | (segment->moreFollows ? moreFollowsBit : 0);
}

// The octets are type with flags, maxResponse, invokeID, optional sequence and window, then
// service; an unsegmented request with invokeID 5, maxResponse 0x05 and service 12 gives 00 05 05
// 0C.
void appendConfirmedHeader(Bytes& bytes, std::uint8_t invokeID, std::uint8_t service,
                           const std::optional<APDU::Segment>& segment,
                           bool segmentedResponseAccepted, std::uint8_t maxResponse) {
    bytes.push_back(
        static_cast<std::uint8_t>(typeBits(APDU::Kind::confirmedRequest) | segmentFlags(segment) |
                                  (segmentedResponseAccepted ? segmentedAcceptedBit : 0)));
    bytes.push_back(maxResponse);
    bytes.push_back(invokeID);
    appendSegment(bytes, segment);
    bytes.push_back(service);
}

// Appends each PDU to the bytes already there, so that a datagram's headers and its APDU share
// one buffer.
struct Encoder {
    // Held by reference, so the const call operators still append to the caller's buffer; an
    // Encoder must not outlive that buffer.
    Bytes& bytes;

    void append(std::initializer_list<std::uint8_t> octets) const {
        // One by one: g++ 12 warns of a false overflow on inserting a list into an empty vector.
        for (const std::uint8_t octet : octets) {
            bytes.push_back(octet);
        }
    }
    void operator()(const APDU::ConfirmedRequest& p) const {
        appendConfirmedHeader(bytes, p.invokeID, p.service, p.segment, p.segmentedResponseAccepted,
                              p.maxResponse);
        bytes.insert(bytes.end(), p.data.begin(), p.data.end());
    }
    void operator()(const APDU::UnconfirmedRequest& p) const {
        bytes.reserve(bytes.size() + 2 + p.data.size());
        append({typeBits(APDU::Kind::unconfirmedRequest), p.service});
        bytes.insert(bytes.end(), p.data.begin(), p.data.end());
    }
    void operator()(const APDU::SimpleACK& p) const {
        append({typeBits(APDU::Kind::simpleACK), p.invokeID, p.service});
    }
    void operator()(const APDU::ComplexACK& p) const {
        append(
            {static_cast<std::uint8_t>(typeBits(APDU::Kind::complexACK) | segmentFlags(p.segment)),
             p.invokeID});
        appendSegment(bytes, p.segment);
        bytes.push_back(p.service);
        bytes.insert(bytes.end(), p.data.begin(), p.data.end());
    }
    void operator()(const APDU::SegmentACK& p) const {
        // NAK and SRV share the first octet with the type, so 0x43 is a negative segment ack sent
        // by the server, and decode reads it back the same way.
        append({static_cast<std::uint8_t>(typeBits(APDU::Kind::segmentACK) |
                                          (p.negative ? negativeBit : 0) |
                                          (p.fromServer ? fromServerBit : 0)),
                p.invokeID, p.sequence, p.window});
    }
    void operator()(const APDU::Error& p) const {
        append({typeBits(APDU::Kind::error), p.invokeID, p.service});
        // The buffer is moved into the encoder and moved back after the two enumerated values;
        // bytes must not be used between those steps.
        BACnetEncoder encoder(std::move(bytes));
        encoder.append(BACnetValue::enumerated(p.errorClass));
        encoder.append(BACnetValue::enumerated(p.errorCode));
        bytes = std::move(encoder).bytes();
    }
    void operator()(const APDU::Reject& p) const {
        append({typeBits(APDU::Kind::reject), p.invokeID, p.reason});
    }
    void operator()(const APDU::Abort& p) const {
        append({static_cast<std::uint8_t>(typeBits(APDU::Kind::abort) |
                                          (p.fromServer ? fromServerBit : 0)),
                p.invokeID, p.reason});
    }
};

void requireLength(ByteView bytes, std::size_t minimum) {
    if (bytes.size() < minimum)
        throw BACnetDecodingError::truncated();
}

// from must not exceed the span's size; at equal size the result is empty, as for a request with
// no service data.
Bytes rest(ByteView bytes, std::size_t from) {
    const auto tail = bytes.subspan(from);
    return Bytes(tail.begin(), tail.end());
}

// Enumerated values depth-first, entering constructed values, until `wanted` are found.
void collectEnumerated(const std::vector<BACnetValue>& values, std::vector<std::uint32_t>& found,
                       std::size_t wanted) {
    // The count is checked before each value, so the walk stops once two are found, even inside
    // nested constructed values; [Constructed{2, 31}] yields 2 then 31.
    for (const auto& value : values) {
        if (found.size() >= wanted)
            return;
        if (const auto* e = value.as<BACnetValue::Enumerated>()) {
            found.push_back(e->value);
        } else if (const auto* c = value.as<BACnetValue::Constructed>()) {
            collectEnumerated(c->values, found, wanted);
        }
    }
}

// Some services wrap the error in context tags; the first two enumerated values are the
// class and the code wherever they sit.
APDU decodeError(ByteView bytes) {
    requireLength(bytes, 3);
    std::vector<BACnetValue> values;
    // A decoding failure leaves no values, so a body that cannot be parsed ends as malformed below
    // rather than as truncated.
    try {
        values = BACnetDecoder::values(bytes.subspan(3));
    } catch (const BACnetDecodingError&) {
        values.clear();
    }
    std::vector<std::uint32_t> found;
    collectEnumerated(values, found, 2);
    if (found.size() < 2)
        throw BACnetDecodingError::malformed();
    // The invoke ID and service come from octets 1 and 2; the class and code are the first two
    // enumerated values found.
    return APDU::Error{bytes[1], bytes[2], found[0], found[1]};
}

}  // namespace

// Only the low nibble selects a size, so 0x73 gives 480, and codes 5 and above all give 1476.
std::size_t APDU::maxLength(std::uint8_t code) {
    switch (code & 0x0F) {
        case 0:
            return 50;
        case 1:
            return 128;
        case 2:
            return 206;
        case 3:
            return 480;
        case 4:
            return 1024;
        default:
            return 1476;
    }
}

Bytes APDU::encode() const {
    Bytes bytes;
    appendTo(bytes);
    return bytes;
}

void APDU::appendTo(Bytes& out) const {
    std::visit(Encoder{out}, storage_);
}

APDU APDU::decode(ByteView bytes) {
    requireLength(bytes, 1);
    // segmented is worked out for every type, but only confirmed requests and complex acks read
    // it.
    const std::uint8_t flags = bytes[0] & 0x0F;
    const bool segmented = (flags & segmentedBit) != 0;
    switch (bytes[0] >> 4) {
        case 0: {
            ConfirmedRequest p;
            p.segmentedResponseAccepted = (flags & segmentedAcceptedBit) != 0;
            // Four octets without segmentation (type, maxResponse, invokeID, service), six with
            // sequence and window, so the service octet is always present.
            requireLength(bytes, segmented ? 6 : 4);
            p.maxResponse = bytes[1];
            p.invokeID = bytes[2];
            std::size_t position = 3;
            if (segmented) {
                p.segment = Segment{bytes[3], bytes[4], (flags & moreFollowsBit) != 0};
                position = 5;
            }
            p.service = bytes[position];
            p.data = rest(bytes, position + 1);
            return p;
        }
        case 1:
            requireLength(bytes, 2);
            return UnconfirmedRequest{bytes[1], rest(bytes, 2)};
        case 2:
            requireLength(bytes, 3);
            return SimpleACK{bytes[1], bytes[2]};
        case 3: {
            ComplexACK p;
            // A complex ack has no maxResponse octet, so it needs three octets, or five when
            // segmented.
            requireLength(bytes, segmented ? 5 : 3);
            p.invokeID = bytes[1];
            std::size_t position = 2;
            if (segmented) {
                p.segment = Segment{bytes[2], bytes[3], (flags & moreFollowsBit) != 0};
                position = 4;
            }
            p.service = bytes[position];
            p.data = rest(bytes, position + 1);
            return p;
        }
        case 4:
            requireLength(bytes, 4);
            // Here 0x02 is read as NAK, the same bit that means SA in a confirmed request.
            return SegmentACK{bytes[1], bytes[2], bytes[3], (flags & negativeBit) != 0,
                              (flags & fromServerBit) != 0};
        case 5:
            return decodeError(bytes);
        case 6:
            requireLength(bytes, 3);
            return Reject{bytes[1], bytes[2]};
        case 7:
            requireLength(bytes, 3);
            return Abort{bytes[1], bytes[2], (flags & fromServerBit) != 0};
        default:
            throw BACnetDecodingError::malformed();
    }
}

}  // namespace delver
