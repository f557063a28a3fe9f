#include "protocol/ServiceCodecPropertyMultiple.h"

#include "protocol/BACnetDecoder.h"
#include "protocol/BACnetEncoder.h"
#include "protocol/DecodingError.h"
#include "protocol/ServiceFields.h"

namespace delver::ServiceCodec {

namespace {

constexpr std::uint8_t objectTag = 0;
constexpr std::uint8_t listTag = 1;
constexpr std::uint8_t requestPropertyTag = 0;
constexpr std::uint8_t resultPropertyTag = 2;
constexpr std::uint8_t valuesTag = 4;
constexpr std::uint8_t errorTag = 5;

constexpr std::uint32_t errorClassProperty = 2;
constexpr std::uint32_t errorCodeOther = 0;

// Each object comes as a pair: [0] object and the constructed [1] list that belongs to it.
template <typename Entry, typename ReadList>
std::vector<Entry> decodeObjectPairs(ByteView bytes, ReadList readList) {
    const auto values = BACnetDecoder::values(bytes);
    ValueListReader reader(values);
    std::vector<Entry> entries;
    while (!reader.isAtEnd()) {
        Entry entry;
        entry.object = reader.contextObjectID(objectTag);
        ValueListReader list(reader.constructed(listTag));
        while (!list.isAtEnd()) {
            readList(list, entry);
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

PropertyResult::Outcome readOutcome(ValueListReader& list) {
    const auto* constructed = list.next().as<BACnetValue::Constructed>();
    if (constructed && constructed->tag == valuesTag) {
        return PropertyResult::Outcome::value(constructed->values);
    }
    if (constructed && constructed->tag == errorTag) {
        ValueListReader error(constructed->values);
        const std::uint32_t errorClass = error.enumerated();
        const std::uint32_t errorCode = error.enumerated();
        return PropertyResult::Outcome::failure(RequestFailure::error(errorClass, errorCode));
    }
    throw BACnetDecodingError::malformed();
}

}  // namespace

Bytes encodeReadPropertyMultiple(const std::vector<ReadAccessSpec>& accesses) {
    BACnetEncoder encoder;
    for (const auto& access : accesses) {
        encoder.appendContextObjectID(objectTag, access.object);
        encoder.appendOpening(listTag);
        for (const auto& reference : access.properties) {
            encodePropertyReference(encoder, reference, requestPropertyTag);
        }
        encoder.appendClosing(listTag);
    }
    return std::move(encoder).bytes();
}

std::vector<ReadAccessSpec> decodeReadPropertyMultiple(ByteView bytes) {
    return decodeObjectPairs<ReadAccessSpec>(bytes, [](ValueListReader& list, auto& access) {
        access.properties.push_back(list.propertyReference(requestPropertyTag));
    });
}

Bytes encodeReadPropertyMultipleAck(const std::vector<ReadAccessResult>& results) {
    BACnetEncoder encoder;
    for (const auto& entry : results) {
        encoder.appendContextObjectID(objectTag, entry.object);
        encoder.appendOpening(listTag);
        for (const auto& result : entry.results) {
            encodePropertyReference(encoder, result.reference, resultPropertyTag);
            if (const auto* values = result.outcome.asValues()) {
                encoder.appendOpening(valuesTag);
                encoder.appendAll(*values);
                encoder.appendClosing(valuesTag);
                continue;
            }
            const RequestFailure* failure = result.outcome.asFailure();
            const auto* error = failure ? failure->as<RequestFailure::Error>() : nullptr;
            encoder.appendOpening(errorTag);
            encoder.append(BACnetValue::enumerated(error ? error->errorClass : errorClassProperty));
            encoder.append(BACnetValue::enumerated(error ? error->errorCode : errorCodeOther));
            encoder.appendClosing(errorTag);
        }
        encoder.appendClosing(listTag);
    }
    return std::move(encoder).bytes();
}

std::vector<ReadAccessResult> decodeReadPropertyMultipleAck(ByteView bytes) {
    return decodeObjectPairs<ReadAccessResult>(bytes, [](ValueListReader& list, auto& entry) {
        const PropertyReference reference = list.propertyReference(resultPropertyTag);
        entry.results.push_back(PropertyResult{reference, readOutcome(list)});
    });
}

}  // namespace delver::ServiceCodec
