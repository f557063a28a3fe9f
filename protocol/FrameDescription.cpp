#include "protocol/FrameDescription.h"

#include <cstdio>
#include <optional>

#include "protocol/BVLL.h"
#include "protocol/DecodingError.h"
#include "protocol/FrameDescriptionSteps.h"
#include "protocol/NPDU.h"
#include "protocol/OneLineText.h"

namespace delver {

namespace {

constexpr const char* invalidMessage = "not a valid BACnet/IP message";

FrameDescription invalid() {
    return {FrameDescription::Kind::problem, invalidMessage};
}

std::string byteCount(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " byte" : " bytes");
}

// A result code is two bytes. Anything else is not a result at all, so it must not read as
// OK; its bytes still show as a number when they fit one.
std::string resultText(ByteView payload) {
    char buffer[64];
    if (payload.size() == 2) {
        const unsigned code = static_cast<unsigned>(payload[0]) << 8 | payload[1];
        if (code == 0) {
            return "BVLC result: OK";
        }
        std::snprintf(buffer, sizeof buffer, "BVLC result: 0x%04X", code);
        return buffer;
    }
    if (payload.empty() || payload.size() > 8) {
        return "BVLC result: malformed (" + byteCount(payload.size()) + ")";
    }
    unsigned long long value = 0;
    for (auto byte : payload) {
        value = value << 8 | byte;
    }
    // Every byte shows, so a code read from the wrong place is plain to see.
    const int digits = payload.size() < 2 ? 4 : static_cast<int>(2 * payload.size());
    std::snprintf(buffer, sizeof buffer, "BVLC result: 0x%0*llX (malformed, ", digits, value);
    return buffer + byteCount(payload.size()) + ")";
}

FrameDescription describeLayers(ByteView datagram) {
    std::optional<BVLL> bvll;
    try {
        bvll = BVLL::decode(datagram);
    } catch (const BACnetDecodingError&) {
        return invalid();
    }
    if (!bvll->carriesNPDU()) {
        return {FrameDescription::Kind::other,
                FrameDescriptionSteps::bvlcText(bvll->function, bvll->payload)};
    }
    std::optional<NPDU> npdu;
    try {
        npdu = NPDU::decode(bvll->payload);
    } catch (const BACnetDecodingError&) {
        return invalid();
    }
    if (npdu->networkMessageType) {
        return {FrameDescription::Kind::other,
                "network message " + std::to_string(*npdu->networkMessageType)};
    }
    std::optional<APDU> apdu;
    try {
        apdu = APDU::decode(npdu->apdu);
    } catch (const BACnetDecodingError&) {
        return invalid();
    }
    FrameDescription description = FrameDescriptionSteps::apduText(*apdu);
    if (npdu->source) {
        description.text += "  (via " + npdu->source->description() + ")";
    }
    return description;
}

}  // namespace

FrameDescription FrameDescription::describe(ByteView datagram) {
    FrameDescription description = describeLayers(datagram);
    // Values and names can hold any character a device or a user put into them.
    description.text = OneLineText::escaped(description.text);
    return description;
}

std::string FrameDescriptionSteps::bvlcText(std::uint8_t function, ByteView payload) {
    switch (function) {
        case 0x00:
            return resultText(payload);
        case 0x05:
            return "Register-Foreign-Device";
        default: {
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, "BVLC function 0x%02X",
                          static_cast<unsigned>(function));
            return buffer;
        }
    }
}

}  // namespace delver
