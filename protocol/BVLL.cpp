/*
 * Writes and reads BACnet/IP frames. A frame is a four-byte header of type, function and
 * big-endian frame length, then an original source in a Forwarded-NPDU only, then the payload.
 * encode builds a whole frame. appendHeader and setLength build one inside a caller's buffer in
 * two calls, header first and length last. decode checks the header and slices out the payload.
 */
#include "protocol/BVLL.h"

#include <stdexcept>

#include "protocol/DecodingError.h"
#include "protocol/EncodingLimits.h"

namespace delver {
namespace {

constexpr std::uint8_t forwardedNPDU = static_cast<std::uint8_t>(BVLL::Function::forwardedNPDU);

}  // namespace

std::optional<BVLL::Function> BVLL::functionFromRaw(std::uint8_t raw) {
    // Any raw code converts to the enum, since its underlying type is fixed; codes without a case
    // here fall out of the switch and give nothing.
    switch (static_cast<Function>(raw)) {
        case Function::result:
        case Function::forwardedNPDU:
        case Function::registerForeignDevice:
        case Function::distributeBroadcastToNetwork:
        case Function::originalUnicastNPDU:
        case Function::originalBroadcastNPDU:
            return static_cast<Function>(raw);
    }
    return std::nullopt;
}

bool BVLL::carriesNPDU() const {
    return function == 0x04 || function == 0x09 || function == 0x0A || function == 0x0B;
}

Bytes BVLL::encode() const {
    const bool forwarded = function == forwardedNPDU;
    if (forwarded && !originalSource) {
        throw std::invalid_argument("Forwarded-NPDU without an original source");
    }
    // The length counts the header: a Forwarded-NPDU with 10 payload bytes is 4 + 6 + 10 = 20. An
    // original source set on any other function is left out.
    const std::size_t length =
        headerLength + (forwarded ? originalSourceLength : 0) + payload.size();
    requireFits(length <= 0xFFFF, "BVLL frame longer than 65535 bytes");
    Bytes bytes;
    bytes.reserve(length);
    appendHeader(bytes, function);
    if (forwarded) {
        const auto source = originalSource->macBytes();
        bytes.insert(bytes.end(), source.begin(), source.end());
    }
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    // The header went in with length zero; the finished size now fills it in.
    setLength(bytes, 0);
    return bytes;
}

void BVLL::appendHeader(Bytes& out, std::uint8_t functionCode) {
    const std::size_t at = out.size();
    out.resize(at + headerLength);
    writeHeader(out.data() + at, functionCode);
}

void BVLL::setLength(Bytes& out, std::size_t frameStart) {
    const std::size_t length = out.size() - frameStart;
    requireFits(length <= 0xFFFF, "BVLL frame longer than 65535 bytes");
    writeLength(out.data() + frameStart, static_cast<std::uint16_t>(length));
}

BVLL BVLL::decode(ByteView bytes) {
    if (bytes.size() < headerLength)
        throw BACnetDecodingError::truncated();
    if (bytes[0] != type)
        throw BACnetDecodingError::malformed();
    // Big-endian: bytes 00 0A give 10. Bytes beyond the stated length are ignored, and a length
    // below the four header bytes or past the received bytes counts as truncated.
    const std::size_t length = (std::size_t{bytes[2]} << 8) | bytes[3];
    if (length < headerLength || length > bytes.size())
        throw BACnetDecodingError::truncated();
    BVLL frame;
    // The function stays raw, so frames with unnamed codes still decode.
    frame.function = bytes[1];
    ByteView rest = bytes.subspan(headerLength, length - headerLength);
    if (frame.function == forwardedNPDU) {
        if (rest.size() < originalSourceLength)
            throw BACnetDecodingError::truncated();
        frame.originalSource = IPEndpoint::fromMacBytes(rest.first(originalSourceLength));
        rest = rest.subspan(originalSourceLength);
    }
    frame.payload.assign(rest.begin(), rest.end());
    return frame;
}

}  // namespace delver
