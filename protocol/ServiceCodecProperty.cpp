#include "protocol/ServiceCodecProperty.h"

#include "protocol/BACnetDecoder.h"
#include "protocol/BACnetEncoder.h"
#include "protocol/DecodingError.h"
#include "protocol/ServiceFields.h"

namespace delver::ServiceCodec {

namespace {

constexpr std::uint8_t objectTag = 0;
constexpr std::uint8_t propertyTag = 1;
constexpr std::uint8_t valuesTag = 3;
constexpr std::uint8_t priorityTag = 4;

void appendObjectAndReference(BACnetEncoder& encoder, ObjectID object,
                              const PropertyReference& reference) {
    encoder.appendContextObjectID(objectTag, object);
    encodePropertyReference(encoder, reference, propertyTag);
}

void appendValues(BACnetEncoder& encoder, const std::vector<BACnetValue>& values) {
    encoder.appendOpening(valuesTag);
    encoder.appendAll(values);
    encoder.appendClosing(valuesTag);
}

}  // namespace

Bytes encodeReadProperty(ObjectID object, const PropertyReference& reference) {
    BACnetEncoder encoder;
    encoder.reserve(contextObjectIDSize + maxPropertyReferenceSize);
    appendObjectAndReference(encoder, object, reference);
    return std::move(encoder).bytes();
}

ReadPropertyRequest decodeReadProperty(ByteView bytes) {
    return FieldReader::decode(bytes, [](FieldReader& reader) {
        ReadPropertyRequest request;
        request.object = reader.contextObjectID(objectTag);
        request.reference = reader.propertyReference(propertyTag);
        reader.skipRest();
        return request;
    });
}

Bytes encodeReadPropertyAck(ObjectID object, const PropertyReference& reference,
                            const std::vector<BACnetValue>& values) {
    BACnetEncoder encoder;
    appendObjectAndReference(encoder, object, reference);
    appendValues(encoder, values);
    return std::move(encoder).bytes();
}

ReadPropertyAck decodeReadPropertyAck(ByteView bytes) {
    return FieldReader::decode(bytes, [](FieldReader& reader) {
        ReadPropertyAck ack;
        ack.object = reader.contextObjectID(objectTag);
        ack.reference = reader.propertyReference(propertyTag);
        reader.decoder().enterConstructed(valuesTag);
        ack.values = reader.decoder().readValuesAndLeave(valuesTag);
        reader.skipRest();
        return ack;
    });
}

Bytes encodeWriteProperty(const WriteRequest& request) {
    BACnetEncoder encoder;
    appendObjectAndReference(encoder, request.object, request.reference);
    appendValues(encoder, request.values);
    if (request.priority) {
        encoder.appendContextUnsigned(priorityTag, *request.priority);
    }
    return std::move(encoder).bytes();
}

WriteRequest decodeWriteProperty(ByteView bytes) {
    return FieldReader::decode(bytes, [](FieldReader& reader) {
        WriteRequest request;
        request.object = reader.contextObjectID(objectTag);
        request.reference = reader.propertyReference(propertyTag);
        reader.decoder().enterConstructed(valuesTag);
        request.values = reader.decoder().readValuesAndLeave(valuesTag);
        if (const auto priority = reader.optionalContextUnsigned(priorityTag)) {
            if (*priority < 1 || *priority > 16) {
                throw BACnetDecodingError::malformed();
            }
            request.priority = static_cast<std::uint8_t>(*priority);
        }
        reader.skipRest();
        return request;
    });
}

}  // namespace delver::ServiceCodec
