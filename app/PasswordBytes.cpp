// Finding the password bytes of device-management requests in a datagram.
#include "app/PasswordBytes.h"

#include <algorithm>
#include <optional>

#include "protocol/APDU.h"
#include "protocol/BACnetDecoder.h"
#include "protocol/BVLL.h"
#include "protocol/DecodingError.h"
#include "protocol/NPDU.h"
#include "protocol/ServiceChoice.h"

namespace delver {

namespace {

// The context tag that holds the password of a request of this service, if it has one.
std::optional<std::uint8_t> passwordTag(std::uint8_t service) {
    if (service == rawValue(ConfirmedService::deviceCommunicationControl)) {
        return 2;
    }
    if (service == rawValue(ConfirmedService::reinitializeDevice)) {
        return 1;
    }
    return std::nullopt;
}

// The password ranges within `data`, the request's service data.
std::vector<ByteRange> rangesInServiceData(ByteView data, std::uint8_t tagNumber) {
    std::vector<ByteRange> ranges;
    BACnetDecoder decoder(data);
    std::size_t start = 0;
    try {
        while (!decoder.isAtEnd()) {
            start = decoder.offset();
            const Tag tag = decoder.readTag();
            if (tag.kind == Tag::Kind::opening || tag.kind == Tag::Kind::closing) {
                // Not part of either request: what follows cannot be told apart safely.
                ranges.push_back({start, data.size() - start});
                return ranges;
            }
            const bool hasData =
                !(tag.kind == Tag::Kind::application && tag.number == ApplicationTag::boolean);
            const std::size_t length = hasData ? tag.length : 0;
            if (tag.kind == Tag::Kind::context && tag.number == tagNumber) {
                const std::size_t contentStart = decoder.offset();
                const std::size_t available = data.size() - contentStart;
                ranges.push_back({contentStart, std::min<std::size_t>(length, available)});
            }
            decoder.readBytes(length);
        }
    } catch (const BACnetDecodingError&) {
        // The data breaks off inside a tag: hide the rest of it.
        ranges.push_back({start, data.size() - start});
    }
    return ranges;
}

}  // namespace

std::vector<ByteRange> passwordByteRanges(ByteView datagram) {
    std::optional<APDU> apdu;
    std::size_t frameEnd = 0;
    try {
        const BVLL bvll = BVLL::decode(datagram);
        if (!bvll.carriesNPDU()) {
            return {};
        }
        frameEnd = (std::size_t{datagram[2]} << 8) | datagram[3];
        const NPDU npdu = NPDU::decode(bvll.payload);
        if (npdu.networkMessageType) {
            return {};
        }
        apdu = APDU::decode(npdu.apdu);
    } catch (const BACnetDecodingError&) {
        return {};
    }
    const auto* request = apdu->as<APDU::ConfirmedRequest>();
    if (!request) {
        return {};
    }
    const auto tagNumber = passwordTag(request->service);
    if (!tagNumber) {
        return {};
    }
    // Each layer's payload runs to the end of the frame, so the service data is its tail.
    const Bytes& data = request->data;
    if (data.size() > frameEnd) {
        return {{0, frameEnd}};
    }
    const std::size_t dataStart = frameEnd - data.size();
    const bool located = std::equal(data.begin(), data.end(), datagram.begin() + dataStart);
    if (!located || request->segment) {
        return data.empty() ? std::vector<ByteRange>{}
                            : std::vector<ByteRange>{{dataStart, data.size()}};
    }
    std::vector<ByteRange> ranges = rangesInServiceData(data, *tagNumber);
    for (ByteRange& range : ranges) {
        range.offset += dataStart;
    }
    return ranges;
}

bool isInside(const std::vector<ByteRange>& ranges, std::size_t index) {
    return std::any_of(ranges.begin(), ranges.end(),
                       [index](const ByteRange& range) { return range.contains(index); });
}

}  // namespace delver
