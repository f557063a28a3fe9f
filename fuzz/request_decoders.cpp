// Any bytes as the requests that the frame log reads back: DeviceCommunicationControl,
// ReinitializeDevice and ReadRange. Each must decode or refuse; a request that decodes must
// encode to bytes that decode to the same request.
#include <cstdlib>

#include "protocol/DecodingError.h"
#include "protocol/DeviceCommunicationControl.h"
#include "protocol/ServiceCodecTrend.h"

namespace {

template <typename Decode, typename Encode>
void roundTrip(delver::ByteView bytes, Decode decode, Encode encode) {
    try {
        const auto request = decode(bytes);
        if (decode(encode(request)) != request)
            std::abort();
    } catch (const delver::BACnetDecodingError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const delver::ByteView bytes(data, size);
    roundTrip(
        bytes, [](delver::ByteView b) { return delver::DeviceCommunicationControl::decode(b); },
        [](const delver::DeviceCommunicationControl& r) { return r.encode(); });
    roundTrip(
        bytes, [](delver::ByteView b) { return delver::ReinitializeDevice::decode(b); },
        [](const delver::ReinitializeDevice& r) { return r.encode(); });
    roundTrip(
        bytes, [](delver::ByteView b) { return delver::ServiceCodec::decodeReadRange(b); },
        [](const delver::ReadRangeRequest& r) {
            return delver::ServiceCodec::encodeReadRange(r.object, r.property, r.referenceIndex,
                                                         r.count);
        });
    return 0;
}
