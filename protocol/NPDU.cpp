/*
 * Encodes and decodes a BACnet network-layer header: version, a control byte whose bits say which
 * optional parts follow, then destination address, source address, hop count and message type, in
 * that order, before the APDU. encode and decode walk the same order. appendHeader and
 * writeRoutedHeader write only the header the engine sends, with no source and no message type,
 * into room sized by headerLength.
 */
#include "protocol/NPDU.h"

#include <algorithm>

#include "protocol/DecodingError.h"
#include "protocol/EncodingLimits.h"

namespace delver {
namespace {

constexpr std::uint8_t networkMessageBit = 0x80;
constexpr std::uint8_t destinationBit = 0x20;
constexpr std::uint8_t sourceBit = 0x08;
constexpr std::uint8_t priorityBits = 0x03;

// Writes the network number high byte first, then a one-byte MAC length, then the MAC. The length
// check comes before any byte is pushed.
void appendAddress(Bytes& bytes, const NetworkAddress& address) {
    requireFits(address.mac.size() <= 0xFF, "NPDU address MAC longer than 255 bytes");
    bytes.push_back(static_cast<std::uint8_t>(address.network >> 8));
    bytes.push_back(static_cast<std::uint8_t>(address.network));
    bytes.push_back(static_cast<std::uint8_t>(address.mac.size()));
    bytes.insert(bytes.end(), address.mac.begin(), address.mac.end());
}

// Reads network number, length and MAC at `position` and moves past them.
NetworkAddress readAddress(ByteView bytes, std::size_t& position) {
    // Each bounds check comes before the bytes it covers are read, so a short address throws
    // truncated instead of reading past the end.
    if (bytes.size() - position < 3)
        throw BACnetDecodingError::truncated();
    NetworkAddress address;
    address.network = static_cast<std::uint16_t>((bytes[position] << 8) | bytes[position + 1]);
    const std::size_t length = bytes[position + 2];
    position += 3;
    if (bytes.size() - position < length)
        throw BACnetDecodingError::truncated();
    address.mac = MACAddress(bytes.subspan(position, length));
    position += length;
    return address;
}

void appendFields(Bytes& bytes, bool expectingReply, std::uint8_t priority,
                  const std::optional<NetworkAddress>& destination,
                  const std::optional<NetworkAddress>& source, std::uint8_t hopCount,
                  std::optional<std::uint8_t> networkMessageType) {
    // Priority keeps only its two low bits. Each other control bit is set only when its part
    // follows.
    std::uint8_t control = priority & priorityBits;
    if (networkMessageType)
        control |= networkMessageBit;
    if (destination)
        control |= destinationBit;
    if (source)
        control |= sourceBit;
    if (expectingReply)
        control |= NPDU::expectingReplyBit;
    bytes.push_back(NPDU::version);
    bytes.push_back(control);
    if (destination)
        appendAddress(bytes, *destination);
    if (source)
        appendAddress(bytes, *source);
    // The hop count comes after the source address but is written only with a destination,
    // matching what decode reads.
    if (destination)
        bytes.push_back(hopCount);
    if (networkMessageType)
        bytes.push_back(*networkMessageType);
}

}  // namespace

Bytes NPDU::encode() const {
    Bytes bytes;
    appendFields(bytes, expectingReply, priority, destination, source, hopCount,
                 networkMessageType);
    bytes.insert(bytes.end(), apdu.begin(), apdu.end());
    return bytes;
}

void NPDU::appendHeader(Bytes& out, const std::optional<NetworkAddress>& destination,
                        bool expectingReply) {
    const std::size_t at = out.size();
    // The buffer grows by exactly the header length before the raw write, so writeHeader stays
    // inside it. headerLength also makes the MAC length check.
    out.resize(at + headerLength(destination));
    writeHeader(out.data() + at, destination, expectingReply);
}

// The caller must supply room for headerLength bytes. For a 6-byte MAC that is 2 + 3 + 6 + 1 = 12,
// which is also the value returned here.
std::size_t NPDU::writeRoutedHeader(std::uint8_t* out, const NetworkAddress& destination,
                                    bool expectingReply) {
    std::size_t at = 0;
    out[at++] = version;
    out[at++] =
        static_cast<std::uint8_t>(destinationBit | (expectingReply ? expectingReplyBit : 0));
    out[at++] = static_cast<std::uint8_t>(destination.network >> 8);
    out[at++] = static_cast<std::uint8_t>(destination.network);
    out[at++] = static_cast<std::uint8_t>(destination.mac.size());
    std::copy(destination.mac.begin(), destination.mac.end(), out + at);
    at += destination.mac.size();
    out[at++] = hopCountNotCarried;
    return at;
}

NPDU NPDU::decode(ByteView bytes) {
    if (bytes.size() < 2)
        throw BACnetDecodingError::truncated();
    if (bytes[0] != version)
        throw BACnetDecodingError::malformed();
    const std::uint8_t control = bytes[1];
    std::size_t position = 2;
    NPDU npdu;
    if (control & destinationBit)
        npdu.destination = readAddress(bytes, position);
    if (control & sourceBit)
        npdu.source = readAddress(bytes, position);
    // Hop count is read only when a destination is present; otherwise it keeps its default of 255.
    if (control & destinationBit) {
        if (position >= bytes.size())
            throw BACnetDecodingError::truncated();
        npdu.hopCount = bytes[position++];
    }
    if (control & networkMessageBit) {
        if (position >= bytes.size())
            throw BACnetDecodingError::truncated();
        npdu.networkMessageType = bytes[position++];
    }
    // Whatever follows the header, possibly nothing, becomes the APDU bytes.
    const auto rest = bytes.subspan(position);
    npdu.apdu.assign(rest.begin(), rest.end());
    npdu.expectingReply = (control & expectingReplyBit) != 0;
    npdu.priority = control & priorityBits;
    return npdu;
}

}  // namespace delver
