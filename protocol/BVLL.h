#pragma once

#include <cstdint>
#include <optional>

#include "protocol/Bytes.h"
#include "protocol/IPEndpoint.h"

namespace delver {

// One BACnet/IP frame: the BACnet Virtual Link Layer header and what it carries.
struct BVLL {
    // The BVLC function codes this program names; other codes travel as raw bytes.
    enum class Function : std::uint8_t {
        result = 0x00,
        forwardedNPDU = 0x04,
        registerForeignDevice = 0x05,
        distributeBroadcastToNetwork = 0x09,
        originalUnicastNPDU = 0x0A,
        originalBroadcastNPDU = 0x0B,
    };
    // The named function of a raw code, nothing for any other code.
    static std::optional<Function> functionFromRaw(std::uint8_t raw);

    static constexpr std::uint8_t type = 0x81;  // BACnet/IP
    static constexpr std::size_t headerLength = 4;
    static constexpr std::size_t originalSourceLength = 6;

    std::uint8_t function = 0;
    // Only in a Forwarded-NPDU: who first sent the NPDU.
    std::optional<IPEndpoint> originalSource;
    Bytes payload;

    BVLL() = default;
    BVLL(std::uint8_t functionCode, Bytes bytes, std::optional<IPEndpoint> source = {})
        : function(functionCode), originalSource(source), payload(std::move(bytes)) {}
    BVLL(Function named, Bytes bytes, std::optional<IPEndpoint> source = {})
        : BVLL(static_cast<std::uint8_t>(named), std::move(bytes), source) {}

    // True for the functions whose payload is an NPDU: 0x04, 0x09, 0x0A, 0x0B.
    bool carriesNPDU() const;

    // Type, function, the frame's length, the original source (Forwarded-NPDU only), payload.
    // The original source is written for a Forwarded-NPDU alone, since only there does a
    // receiver read it; so a Forwarded-NPDU needs one.
    // Throws std::length_error when the frame would exceed 65535 bytes and
    // std::invalid_argument for a Forwarded-NPDU without an original source.
    Bytes encode() const;
    // A frame written in place, for a datagram built in one buffer: the header with the length
    // left at zero, after the bytes already in `out`; then, once the payload follows it, the
    // length of the frame from `frameStart` to the end of `out` (std::length_error beyond 65535
    // bytes). No original source: not for a Forwarded-NPDU.
    static void appendHeader(Bytes& out, std::uint8_t functionCode);
    static void setLength(Bytes& out, std::size_t frameStart);
    // The header through a pointer, for a datagram whose buffer is sized once for all its
    // headers; its length written once known, by a caller sure of its bound.
    static void writeHeader(std::uint8_t* out, std::uint8_t functionCode) {
        out[0] = type;
        out[1] = functionCode;
        writeLength(out, 0);
    }
    static void writeLength(std::uint8_t* header, std::uint16_t length) {
        header[2] = static_cast<std::uint8_t>(length >> 8);
        header[3] = static_cast<std::uint8_t>(length);
    }
    // Throws BACnetDecodingError.
    static BVLL decode(ByteView bytes);

    friend bool operator==(const BVLL&, const BVLL&) = default;
};

}  // namespace delver
