#pragma once

#include <cstdint>
#include <string>

#include "protocol/Bytes.h"

// Answers of a BACnet device, assembled octet by octet from the standard's encoding rules
// (ASHRAE 135 clause 20) so that scripted devices can answer any request. Independent of the
// program's own encoders on purpose.
namespace delver::test::wire {

// type × 2^22 + instance.
constexpr std::uint32_t packed(std::uint32_t type, std::uint32_t instance) {
    return type << 22 | instance;
}

// Tag octet: tag number in the high nibble, 0x08 for the context class, the length in the low
// three bits (5 and a length octet from 5 on). Numbers in the fewest big-endian octets.
Bytes contextUnsigned(std::uint8_t tag, std::uint32_t value);
Bytes contextObject(std::uint8_t tag, std::uint32_t packedObject);
Bytes opening(std::uint8_t tag);  // tag number × 16 + 0x0E
Bytes closing(std::uint8_t tag);  // tag number × 16 + 0x0F

// Application tags: 2 unsigned, 3 signed, 4 real, 7 character string, 8 bit string,
// 9 enumerated, 10 date, 11 time, 12 object identifier.
Bytes applicationUnsigned(std::uint32_t value);
Bytes applicationEnumerated(std::uint32_t value);
Bytes applicationReal(float value);
Bytes applicationObject(std::uint32_t packedObject);
// Character set 0 (UTF-8) and the text.
Bytes applicationText(const std::string& text);
// Status flags: four bits in-alarm, fault, overridden, out-of-service, all clear.
Bytes applicationStatusFlags();

// A ReadPropertyMultiple-ACK result: property reference at [2] ([3] index), then [4] values.
Bytes resultValue(std::uint32_t property, const Bytes& values);
Bytes resultValue(std::uint32_t property, std::uint32_t index, const Bytes& values);
// ... or [5] error class and code as enumerated values.
Bytes resultError(std::uint32_t property, std::uint32_t errorClass, std::uint32_t errorCode);
Bytes resultError(std::uint32_t property, std::uint32_t index, std::uint32_t errorClass,
                  std::uint32_t errorCode);
// [0] object, then the results between opening and closing [1].
Bytes accessResult(std::uint32_t packedObject, const Bytes& results);

// A ReadProperty-ACK: [0] object, [1] property, [2] index when given, values in [3].
Bytes readPropertyAck(std::uint32_t packedObject, std::uint32_t property, const Bytes& values);
Bytes readPropertyAck(std::uint32_t packedObject, std::uint32_t property, std::uint32_t index,
                      const Bytes& values);

// APDUs answering invoke id `id`: Complex-ACK 0x30, Simple-ACK 0x20, Error 0x50 with class and
// code as enumerated values, Reject 0x60, Abort 0x71 (sent by the server).
Bytes complexACK(std::uint8_t id, std::uint8_t service, const Bytes& data);
Bytes simpleACK(std::uint8_t id, std::uint8_t service);
Bytes errorPDU(std::uint8_t id, std::uint8_t service, std::uint32_t errorClass,
               std::uint32_t errorCode);
Bytes rejectPDU(std::uint8_t id, std::uint8_t reason);
Bytes abortPDU(std::uint8_t id, std::uint8_t reason);
// One segment of a segmented Complex-ACK: 0x38, with 0x04 when more follow; then invoke id,
// sequence number, proposed window, service.
Bytes segmentOfComplexACK(std::uint8_t id, std::uint8_t sequence, std::uint8_t window,
                          bool moreFollow, std::uint8_t service, const Bytes& data);

// BVLL original-unicast-NPDU (0x81 0x0A, length) and an NPDU without addresses (0x01 0x00).
Bytes datagram(const Bytes& apdu);

}  // namespace delver::test::wire
