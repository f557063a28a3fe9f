#pragma once

#include <cstdint>

#include "protocol/Bytes.h"
#include "tests/protocol/HexBytes.h"

// Answers of a device on the local network, laid out by hand: BVLL Original-Unicast-NPDU with
// its length, NPDU version 1 without control bits, then the APDU.
namespace delver::test::answer {

inline Bytes unicast(const Bytes& apdu) {
    const std::size_t length = 6 + apdu.size();
    return Bytes{0x81,
                 0x0A,
                 static_cast<std::uint8_t>(length >> 8),
                 static_cast<std::uint8_t>(length),
                 0x01,
                 0x00} +
           apdu;
}

// Simple-ACK (0x20) of WriteProperty (15).
inline Bytes simpleACK(std::uint8_t invokeID) {
    return unicast(Bytes{0x20, invokeID, 0x0F});
}

// Complex-ACK (0x30) of ReadProperty (12) with the service data.
inline Bytes complexACK(std::uint8_t invokeID, const Bytes& data) {
    return unicast(Bytes{0x30, invokeID, 0x0C} + data);
}

// One segment of a Complex-ACK of ReadProperty: 0x38 segmented, 0x3C segmented with more
// following; then invoke id, sequence number, proposed window size, service choice.
inline Bytes segment(std::uint8_t invokeID, std::uint8_t sequence, std::uint8_t window, bool more,
                     const Bytes& data) {
    return unicast(
        Bytes{static_cast<std::uint8_t>(more ? 0x3C : 0x38), invokeID, sequence, window, 0x0C} +
        data);
}

// Error (0x50) of ReadProperty: class and code as application-tagged enumerations.
inline Bytes error(std::uint8_t invokeID, std::uint8_t errorClass, std::uint8_t errorCode) {
    return unicast(Bytes{0x50, invokeID, 0x0C, 0x91, errorClass, 0x91, errorCode});
}

// Reject (0x60) with its reason.
inline Bytes reject(std::uint8_t invokeID, std::uint8_t reason) {
    return unicast(Bytes{0x60, invokeID, reason});
}

// Abort (0x70, or 0x71 when sent by the server) with its reason.
inline Bytes abort(std::uint8_t invokeID, std::uint8_t reason, bool fromServer = true) {
    return unicast(Bytes{static_cast<std::uint8_t>(fromServer ? 0x71 : 0x70), invokeID, reason});
}

}  // namespace delver::test::answer
