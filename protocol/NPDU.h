#pragma once

#include <cstdint>
#include <optional>

#include "protocol/Bytes.h"
#include "protocol/NetworkAddress.h"

namespace delver {

// One network-layer PDU: routing information and either an APDU or a network-layer message.
struct NPDU {
    static constexpr std::uint8_t version = 1;
    static constexpr std::uint8_t hopCountNotCarried = 255;

    bool expectingReply = false;
    std::uint8_t priority = 0;  // 0 to 3
    std::optional<NetworkAddress> destination;
    std::optional<NetworkAddress> source;
    std::uint8_t hopCount = hopCountNotCarried;
    std::optional<std::uint8_t> networkMessageType;
    // The APDU, or the rest of a network-layer message (for vendor message types 0x80 and up
    // this begins with the vendor identifier).
    Bytes apdu;

    NPDU() = default;
    // What the engine sends: normal priority, no source, hop count 255, no message type.
    NPDU(Bytes apduBytes, std::optional<NetworkAddress> to, bool replyExpected)
        : expectingReply(replyExpected), destination(std::move(to)), apdu(std::move(apduBytes)) {}

    // Throws std::length_error when a destination or source MAC has more than 255 bytes
    // (DLEN and SLEN are one byte each).
    Bytes encode() const;
    // The header of what the engine sends (as the initialiser from APDU bytes builds it), after
    // the bytes already in `out`; the APDU follows it. Throws std::length_error as `encode`.
    static void appendHeader(Bytes& out, const std::optional<NetworkAddress>& destination,
                             bool expectingReply);
    // Throws BACnetDecodingError.
    static NPDU decode(ByteView bytes);

    friend bool operator==(const NPDU&, const NPDU&) = default;
};

}  // namespace delver
