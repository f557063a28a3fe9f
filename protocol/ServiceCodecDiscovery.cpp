/*
 * Encodes and decodes the bodies of I-Am and Who-Is. I-Am carries four application-tagged values
 * in a fixed order. Who-Is carries either no limits at all or both instance limits as context tags
 * 0 and 1. Decoding throws malformed on any body that does not fit these layouts.
 */
#include "protocol/ServiceCodecDiscovery.h"

#include "protocol/BACnetDecoder.h"
#include "protocol/BACnetEncoder.h"
#include "protocol/DecodingError.h"
#include "protocol/IAm.h"
#include "protocol/IntegerCodec.h"

namespace delver {

namespace {

// A context value of this tag holding 1 to 8 bytes, read as unsigned.
std::optional<std::uint64_t> contextNumber(const BACnetValue& value, std::uint8_t tag) {
    // Only a context value with exactly this tag counts. Anything else gives nothing.
    const auto* context = value.as<BACnetValue::Context>();
    if (!context || context->tag != tag) {
        return std::nullopt;
    }
    return decodeUnsigned(context->data);
}

}  // namespace

Bytes IAm::encode() const {
    BACnetEncoder encoder;
    encoder.append(BACnetValue::objectID(device));
    encoder.append(BACnetValue::unsignedInteger(maxAPDU));
    encoder.append(BACnetValue::enumerated(segmentation));
    encoder.append(BACnetValue::unsignedInteger(vendorID));
    return std::move(encoder).bytes();
}

IAm IAm::decode(ByteView bytes) {
    const auto values = BACnetDecoder::values(bytes);
    // Values beyond the first four are ignored.
    if (values.size() < 4) {
        throw BACnetDecodingError::malformed();
    }
    const auto device = values[0].asObjectID();
    const auto maxAPDU = values[1].asUnsigned();
    const auto segmentation = values[2].asEnumerated();
    const auto vendorID = values[3].asUnsigned();
    // The first value must be an object identifier of a device, not just any object.
    if (!device || device->type() != ObjectType::device || !maxAPDU || !segmentation || !vendorID) {
        throw BACnetDecodingError::malformed();
    }
    return IAm{*device, static_cast<std::uint32_t>(*maxAPDU), *segmentation,
               static_cast<std::uint32_t>(*vendorID)};
}

namespace ServiceCodec {

Bytes encodeWhoIs(std::optional<std::uint32_t> low, std::optional<std::uint32_t> high) {
    // Limits are sent only as a pair. If either one is missing, the body is empty and has no
    // limits at all.
    if (!low || !high) {
        return {};
    }
    BACnetEncoder encoder;
    encoder.appendContextUnsigned(0, *low);
    encoder.appendContextUnsigned(1, *high);
    return std::move(encoder).bytes();
}

std::optional<WhoIsLimits> decodeWhoIs(ByteView bytes) {
    const auto values = BACnetDecoder::values(bytes);
    // An empty body gives no limits, mirroring encodeWhoIs when it is given no pair.
    if (values.empty()) {
        return std::nullopt;
    }
    if (values.size() != 2) {
        throw BACnetDecodingError::malformed();
    }
    const auto low = contextNumber(values[0], 0);
    const auto high = contextNumber(values[1], 1);
    // The range must be ordered and within instance bounds. For example, low 5 and high 3 throws,
    // and low needs no separate bound because it cannot exceed high.
    if (!low || !high || *high > ObjectID::maxInstance || *high < *low) {
        throw BACnetDecodingError::malformed();
    }
    return WhoIsLimits{static_cast<std::uint32_t>(*low), static_cast<std::uint32_t>(*high)};
}

}  // namespace ServiceCodec

}  // namespace delver
