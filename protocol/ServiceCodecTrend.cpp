/*
 * Encodes ReadRange by position and its acknowledgement, decodes the request, and parses an
 * acknowledgement into LogRange. LogRange::decode scans the whole decoded value list for the two
 * fields it needs instead of reading by position. The request decoder reads the object and
 * property from the front of the list and the range from its last value.
 */
#include "protocol/ServiceCodecTrend.h"

#include "protocol/BACnetDecoder.h"
#include "protocol/BACnetEncoder.h"
#include "protocol/DecodingError.h"
#include "protocol/LogRange.h"
#include "protocol/ServiceValues.h"

namespace delver {

namespace {

using namespace ServiceValues;

// Context tags of the ReadRange request and acknowledgement.
namespace RangeTag {
inline constexpr std::uint8_t object = 0;
inline constexpr std::uint8_t property = 1;
// byPosition and resultFlags share 3 because the first is used only in the request and the second
// only in the acknowledgement.
inline constexpr std::uint8_t byPosition = 3;
inline constexpr std::uint8_t resultFlags = 3;
inline constexpr std::uint8_t itemCount = 4;
inline constexpr std::uint8_t itemData = 5;
}  // namespace RangeTag

}  // namespace

// The first context [3] is taken as the flags, and the first constructed [5] as the items. Other
// values and their order are not checked. If the flags fail to decode, flagsSeen still blocks a
// later [3], and the missing flags then throw malformed.
LogRange LogRange::decode(ByteView bytes) {
    const auto values = BACnetDecoder::values(bytes);
    std::optional<BitString> flags;
    const std::vector<BACnetValue>* items = nullptr;
    bool flagsSeen = false;
    for (const auto& value : values) {
        if (!flagsSeen) {
            if (const Bytes* data = contextData(value, RangeTag::resultFlags)) {
                flags = BitString::decode(*data);
                flagsSeen = true;
            }
        }
        if (!items) {
            items = constructedList(value, RangeTag::itemData);
        }
    }
    if (!flags || !items) {
        throw BACnetDecodingError::malformed();
    }
    LogRange range;
    range.records = LogRecord::decodeList(*items);
    // moreItems is the third bit, the same order encodeReadRangeAck writes; fewer than three bits
    // count as no more items.
    range.moreItems = flags->bits.size() >= 3 && flags->bits[2];
    return range;
}

namespace ServiceCodec {

Bytes encodeReadRange(ObjectID object, PropertyID property, std::uint32_t referenceIndex,
                      std::int32_t count) {
    BACnetEncoder encoder;
    encodeReadRange(encoder, object, property, referenceIndex, count);
    return std::move(encoder).bytes();
}

void encodeReadRange(BACnetEncoder& encoder, ObjectID object, PropertyID property,
                     std::uint32_t referenceIndex, std::int32_t count) {
    encoder.appendContextObjectID(RangeTag::object, object);
    encoder.appendContextUnsigned(RangeTag::property, property.rawValue());
    encoder.appendOpening(RangeTag::byPosition);
    encoder.append(BACnetValue::unsignedInteger(referenceIndex));
    encoder.append(BACnetValue::signedInteger(count));
    encoder.appendClosing(RangeTag::byPosition);
}

ReadRangeRequest decodeReadRange(ByteView bytes) {
    const auto values = BACnetDecoder::values(bytes);
    // Any values between the property and the range, such as an array index, are tolerated because
    // the range is taken from the back of the list.
    if (values.size() < 3) {
        throw BACnetDecodingError::malformed();
    }
    const auto object = contextObjectID(values[0], RangeTag::object);
    const auto property = contextWideUnsigned(values[1], RangeTag::property);
    // The range must be the last value and a constructed [3] holding exactly two values, so a
    // range by time or by sequence number fails here.
    const auto* range = constructedList(values.back(), RangeTag::byPosition);
    if (!object || !property || !range || range->size() != 2) {
        throw BACnetDecodingError::malformed();
    }
    const auto index = (*range)[0].asUnsigned();
    const auto count = (*range)[1].asSigned();
    if (!index || !count) {
        throw BACnetDecodingError::malformed();
    }
    // The signed count passes through a uint64 into low32 and is then cast back to int32.
    return {*object, PropertyID(low32(*property)), low32(*index),
            static_cast<std::int32_t>(low32(static_cast<std::uint64_t>(*count)))};
}

Bytes encodeReadRangeAck(ObjectID object, PropertyID property, ReadRangeResultFlags flags,
                         std::span<const LogRecord> records) {
    BACnetEncoder encoder;
    encoder.appendContextObjectID(RangeTag::object, object);
    encoder.appendContextUnsigned(RangeTag::property, property.rawValue());
    // The bits are written as first, last, then more items, so that LogRange::decode finds more
    // items at index 2.
    const BitString resultFlags{{flags.firstItem, flags.lastItem, flags.moreItems}};
    encoder.appendContextBytes(RangeTag::resultFlags, resultFlags.encode());
    // The item count is the number of records written into [5].
    encoder.appendContextUnsigned(RangeTag::itemCount, records.size());
    encoder.appendOpening(RangeTag::itemData);
    for (const auto& record : records) {
        record.appendTo(encoder);
    }
    encoder.appendClosing(RangeTag::itemData);
    return std::move(encoder).bytes();
}

}  // namespace ServiceCodec

}  // namespace delver
