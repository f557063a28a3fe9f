/*
 * Takes a received UDP datagram apart through BVLL, NPDU and APDU, giving nothing at the first
 * layer that is unwanted or fails to decode.
 */
#include "engine/IncomingDatagram.h"

#include "protocol/BVLL.h"
#include "protocol/DecodingError.h"
#include "protocol/NPDU.h"

namespace delver {

namespace {

bool isTakenUp(std::uint8_t function) {
    // A function byte that names no known BVLL function is read as Result, which falls to the
    // default and is refused.
    switch (BVLL::functionFromRaw(function).value_or(BVLL::Function::result)) {
        case BVLL::Function::forwardedNPDU:
        case BVLL::Function::distributeBroadcastToNetwork:
        case BVLL::Function::originalUnicastNPDU:
        case BVLL::Function::originalBroadcastNPDU:
            return true;
        default:
            return false;
    }
}

}  // namespace

std::optional<IncomingDatagram> IncomingDatagram::parse(ByteView bytes, IPEndpoint sender) {
    try {
        const BVLL bvll = BVLL::decode(bytes);
        if (!isTakenUp(bvll.function)) {
            return std::nullopt;
        }
        const NPDU npdu = NPDU::decode(bvll.payload);
        if (npdu.networkMessageType) {
            return std::nullopt;
        }
        return IncomingDatagram{bvll.originalSource.value_or(sender), npdu.source,
                                APDU::decode(npdu.apdu)};
    } catch (const BACnetDecodingError&) {
        return std::nullopt;
    }
}

}  // namespace delver
