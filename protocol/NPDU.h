#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "protocol/Bytes.h"
#include "protocol/EncodingLimits.h"
#include "protocol/NetworkAddress.h"

namespace delver {

// One network-layer PDU: routing information and either an APDU or a network-layer message.
struct NPDU {
    static constexpr std::uint8_t version = 1;
    static constexpr std::uint8_t hopCountNotCarried = 255;
    static constexpr std::uint8_t expectingReplyBit = 0x04;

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
    // The same header through a pointer, for a datagram whose buffer is sized once for all its
    // headers: its length first (std::length_error as `encode`), then the header, whose length
    // `writeHeader` returns.
    static std::size_t headerLength(const std::optional<NetworkAddress>& destination) {
        if (!destination)
            return 2;
        requireFits(destination->mac.size() <= 0xFF, "NPDU address MAC longer than 255 bytes");
        // Network number, MAC length, MAC, hop count.
        return 2 + 3 + destination->mac.size() + 1;
    }
    static std::size_t writeHeader(std::uint8_t* out,
                                   const std::optional<NetworkAddress>& destination,
                                   bool expectingReply) {
        if (destination)
            return writeRoutedHeader(out, *destination, expectingReply);
        out[0] = version;
        out[1] = expectingReply ? expectingReplyBit : 0;
        return 2;
    }
    // Throws BACnetDecodingError.
    static NPDU decode(ByteView bytes);

    friend bool operator==(const NPDU&, const NPDU&) = default;

  private:
    static std::size_t writeRoutedHeader(std::uint8_t* out, const NetworkAddress& destination,
                                         bool expectingReply);
};

}  // namespace delver
