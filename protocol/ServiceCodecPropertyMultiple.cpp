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
constexpr std::uint8_t requestIndexTag = 1;
constexpr std::uint8_t resultPropertyTag = 2;
constexpr std::uint8_t resultIndexTag = 3;
constexpr std::uint8_t valuesTag = 4;
constexpr std::uint8_t errorTag = 5;

constexpr std::uint32_t errorClassProperty = 2;
constexpr std::uint32_t errorCodeOther = 0;

// Each object comes as a pair: [0] object and the constructed [1] list that belongs to it, a
// list of items that `readItem` reads from their first tag into the entry's `items`.
template <typename Entry, typename Item, typename ReadItem>
std::vector<Entry> decodeObjectPairs(ByteView bytes, std::vector<Item> Entry::*items,
                                     ReadItem readItem) {
    return FieldReader::decode(bytes, [&](FieldReader& reader) {
        std::vector<Entry> entries;
        BACnetDecoder& decoder = reader.decoder();
        std::size_t previousCount = 0;
        while (!reader.isAtEnd()) {
            Entry entry;
            entry.object = reader.contextObjectID(objectTag);
            decoder.enterConstructed(listTag);
            // Objects of one answer mostly carry the same properties: room for as many items as
            // the object before held saves growing the list. Never more than that, so the room
            // taken stays within twice what the answer really holds.
            auto& list = entry.*items;
            list.reserve(previousCount);
            Tag tag = decoder.readTag();
            while (tag.kind != Tag::Kind::closing) {
                list.push_back(readItem(reader, tag));
                tag = decoder.readTag();
            }
            decoder.leave(tag, listTag);
            previousCount = list.size();
            entries.push_back(std::move(entry));
        }
        return entries;
    });
}

// One result from its first tag: the property at [2], an index at [3] when there is one, then
// the values in [4] or the error in [5].
PropertyResult readResult(FieldReader& reader, const Tag& first) {
    BACnetDecoder& decoder = reader.decoder();
    PropertyReference reference{PropertyID(reader.contextUnsigned(first, resultPropertyTag)),
                                std::nullopt};
    Tag tag = decoder.readTag();
    if (tag.kind == Tag::Kind::context && tag.number == resultIndexTag) {
        // A context [3] that is no index cannot be the outcome either: refused here.
        reference.arrayIndex = reader.contextUnsigned(tag, resultIndexTag);
        tag = decoder.readTag();
    }
    if (tag.kind == Tag::Kind::opening && tag.number == errorTag) {
        decoder.enter(tag, errorTag);
        const auto errorClass = decoder.readValue().asEnumerated();
        const auto errorCode = decoder.readValue().asEnumerated();
        if (!errorClass || !errorCode) {
            throw BACnetDecodingError::malformed();
        }
        decoder.readValuesAndLeave(errorTag);  // what follows the code is of no use here
        return {reference,
                PropertyResult::Outcome::failure(RequestFailure::error(*errorClass, *errorCode))};
    }
    decoder.enter(tag, valuesTag);
    return {reference, PropertyResult::Outcome::value(decoder.readValuesAndLeave(valuesTag))};
}

}  // namespace

Bytes encodeReadPropertyMultiple(const std::vector<ReadAccessSpec>& accesses) {
    BACnetEncoder encoder;
    encodeReadPropertyMultiple(encoder, accesses);
    return std::move(encoder).bytes();
}

void encodeReadPropertyMultiple(BACnetEncoder& encoder,
                                const std::vector<ReadAccessSpec>& accesses) {
    std::size_t size = encoder.bytes().size();
    for (const auto& access : accesses) {
        size += contextObjectIDSize + 2 + access.properties.size() * maxPropertyReferenceSize;
    }
    encoder.reserve(size);
    for (const auto& access : accesses) {
        encoder.appendContextObjectID(objectTag, access.object);
        encoder.appendOpening(listTag);
        for (const auto& reference : access.properties) {
            encodePropertyReference(encoder, reference, requestPropertyTag);
        }
        encoder.appendClosing(listTag);
    }
}

std::vector<ReadAccessSpec> decodeReadPropertyMultiple(ByteView bytes) {
    return decodeObjectPairs(
        bytes, &ReadAccessSpec::properties, [](FieldReader& reader, const Tag& first) {
            PropertyReference reference{
                PropertyID(reader.contextUnsigned(first, requestPropertyTag)), std::nullopt};
            reference.arrayIndex = reader.optionalContextUnsigned(requestIndexTag);
            return reference;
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
    return decodeObjectPairs(bytes, &ReadAccessResult::results, readResult);
}

}  // namespace delver::ServiceCodec
