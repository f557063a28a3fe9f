/*
 * Builds the octets a scripted device sends. It has tagged primitive items, the nested result
 * lists of ReadProperty and ReadPropertyMultiple ACKs, the APDU headers of each reply type, and
 * the datagram header. The builders compose through join, which returns a new Bytes, so a reply is
 * built by nesting: resultValue inside accessResult, that inside complexACK, and that inside
 * datagram. Tagged content is limited to 253 octets.
 */
#include "tests/reader/support/WireBytes.h"

#include <bit>
#include <stdexcept>

namespace delver::test::wire {

namespace {

// Uses the fewest octets, big-endian: 0 gives 00, 300 gives 01 2C and 0x1000000 gives four octets.
Bytes bigEndian(std::uint32_t value) {
    Bytes out;
    if (value > 0xFFFFFF) {
        out.push_back(static_cast<std::uint8_t>(value >> 24));
    }
    if (value > 0xFFFF) {
        out.push_back(static_cast<std::uint8_t>(value >> 16));
    }
    if (value > 0xFF) {
        out.push_back(static_cast<std::uint8_t>(value >> 8));
    }
    out.push_back(static_cast<std::uint8_t>(value));
    return out;
}

// Up to four octets of content take their length in the tag's low bits; for example
// applicationText("abc") has four content octets and gives 74 00 61 62 63. Five to 253 octets take
// a 5 and then a length octet, so 10 octets give 75 0A.
Bytes tagged(std::uint8_t number, bool context, const Bytes& content) {
    const std::uint8_t classBit = context ? 0x08 : 0x00;
    Bytes out;
    if (content.size() < 5) {
        out.push_back(static_cast<std::uint8_t>(number << 4 | classBit | content.size()));
    } else if (content.size() < 254) {
        out.push_back(static_cast<std::uint8_t>(number << 4 | classBit | 5));
        out.push_back(static_cast<std::uint8_t>(content.size()));
    } else {
        throw std::invalid_argument("test content too long");
    }
    out.insert(out.end(), content.begin(), content.end());
    return out;
}

// a is taken by value, appended to and returned, so neither argument is changed.
Bytes join(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Always four octets, unlike bigEndian, as object identifiers and reals need all four.
Bytes fourOctets(std::uint32_t value) {
    return {static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
            static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
}

}  // namespace

Bytes contextUnsigned(std::uint8_t tag, std::uint32_t value) {
    return tagged(tag, true, bigEndian(value));
}

Bytes contextObject(std::uint8_t tag, std::uint32_t packedObject) {
    return tagged(tag, true, fourOctets(packedObject));
}

// The low nibble is the context class bit plus 6 for opening or 7 for closing, so opening(3) is 3E
// and closing(3) is 3F.
Bytes opening(std::uint8_t tag) {
    return {static_cast<std::uint8_t>(tag << 4 | 0x0E)};
}
Bytes closing(std::uint8_t tag) {
    return {static_cast<std::uint8_t>(tag << 4 | 0x0F)};
}

Bytes applicationUnsigned(std::uint32_t value) {
    return tagged(2, false, bigEndian(value));
}
Bytes applicationEnumerated(std::uint32_t value) {
    return tagged(9, false, bigEndian(value));
}
Bytes applicationReal(float value) {
    // Tag 4 with length 4 (44) and the float's bits, most significant octet first.
    return tagged(4, false, fourOctets(std::bit_cast<std::uint32_t>(value)));
}
Bytes applicationObject(std::uint32_t packedObject) {
    return tagged(12, false, fourOctets(packedObject));
}
Bytes applicationText(const std::string& text) {
    // A character-set octet of 00 comes before the characters.
    Bytes content{0x00};
    content.insert(content.end(), text.begin(), text.end());
    return tagged(7, false, content);
}
Bytes applicationStatusFlags() {
    return {0x82, 0x04, 0x00};
}

Bytes resultValue(std::uint32_t property, const Bytes& values) {
    // Property [2], then the values between opening and closing [4]; the overload below adds the
    // index [3].
    return join(join(join(contextUnsigned(2, property), opening(4)), values), closing(4));
}
Bytes resultValue(std::uint32_t property, std::uint32_t index, const Bytes& values) {
    return join(
        join(join(join(contextUnsigned(2, property), contextUnsigned(3, index)), opening(4)),
             values),
        closing(4));
}
Bytes resultError(std::uint32_t property, std::uint32_t errorClass, std::uint32_t errorCode) {
    // Property [2], then error class and code as application enumerated items between opening and
    // closing [5].
    return join(join(join(join(contextUnsigned(2, property), opening(5)),
                          applicationEnumerated(errorClass)),
                     applicationEnumerated(errorCode)),
                closing(5));
}
Bytes resultError(std::uint32_t property, std::uint32_t index, std::uint32_t errorClass,
                  std::uint32_t errorCode) {
    return join(
        join(join(join(join(contextUnsigned(2, property), contextUnsigned(3, index)), opening(5)),
                  applicationEnumerated(errorClass)),
             applicationEnumerated(errorCode)),
        closing(5));
}
Bytes accessResult(std::uint32_t packedObject, const Bytes& results) {
    // One object's block: [0] object and its concatenated results inside [1]; several blocks are
    // joined by the caller.
    return join(join(join(contextObject(0, packedObject), opening(1)), results), closing(1));
}

Bytes readPropertyAck(std::uint32_t packedObject, std::uint32_t property, const Bytes& values) {
    // Object [0], property [1], values inside [3]; the overload below inserts the index [2] before
    // the values.
    return join(
        join(join(join(contextObject(0, packedObject), contextUnsigned(1, property)), opening(3)),
             values),
        closing(3));
}
Bytes readPropertyAck(std::uint32_t packedObject, std::uint32_t property, std::uint32_t index,
                      const Bytes& values) {
    return join(join(join(join(join(contextObject(0, packedObject), contextUnsigned(1, property)),
                               contextUnsigned(2, index)),
                          opening(3)),
                     values),
                closing(3));
}

Bytes complexACK(std::uint8_t id, std::uint8_t service, const Bytes& data) {
    // 0x30 puts type 3 in the high nibble, the nibble parseAPDU reads as the type, then the invoke
    // id and service.
    return join({0x30, id, service}, data);
}
Bytes simpleACK(std::uint8_t id, std::uint8_t service) {
    return {0x20, id, service};
}
// Type 5 header, then class and code as two application enumerated items, with no context tags.
Bytes errorPDU(std::uint8_t id, std::uint8_t service, std::uint32_t errorClass,
               std::uint32_t errorCode) {
    return join(join({0x50, id, service}, applicationEnumerated(errorClass)),
                applicationEnumerated(errorCode));
}
Bytes rejectPDU(std::uint8_t id, std::uint8_t reason) {
    return {0x60, id, reason};
}
Bytes abortPDU(std::uint8_t id, std::uint8_t reason) {
    return {0x71, id, reason};
}
// Type 3 with 0x08 set marks a segment, and 0x04 more is added when more segments follow; the
// sequence number and window come before the service.
Bytes segmentOfComplexACK(std::uint8_t id, std::uint8_t sequence, std::uint8_t window,
                          bool moreFollow, std::uint8_t service, const Bytes& data) {
    const std::uint8_t first = moreFollow ? 0x3C : 0x38;
    return join({first, id, sequence, window, service}, data);
}

// The length counts the six header octets plus the APDU, big-endian; a 3-octet SimpleACK gives 00
// 09.
Bytes datagram(const Bytes& apdu) {
    const std::size_t length = 6 + apdu.size();
    return join({0x81, 0x0A, static_cast<std::uint8_t>(length >> 8),
                 static_cast<std::uint8_t>(length), 0x01, 0x00},
                apdu);
}

}  // namespace delver::test::wire
