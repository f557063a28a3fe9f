/*
 * Encodes and decodes the service data of ReadProperty, its acknowledgement, and WriteProperty.
 * All three start with the [0] object and a property reference at [1], plus [2] for an array
 * index. appendObjectAndReference writes that prefix, and the decoders read it back through
 * FieldReader in the same order. Every decoder runs inside FieldReader::decode, so a wrong shape
 * becomes malformed, and skipRest checks trailing values as tagged data without keeping them.
 */
#include "protocol/ServiceCodecProperty.h"

#include <array>

#include "protocol/BACnetDecoder.h"
#include "protocol/BACnetEncoder.h"
#include "protocol/DecodingError.h"
#include "protocol/ServiceFields.h"

namespace delver::ServiceCodec {

namespace {

// Tag 2 has no constant because the property reference takes it for the array index.
constexpr std::uint8_t objectTag = 0;
constexpr std::uint8_t propertyTag = 1;
constexpr std::uint8_t valuesTag = 3;
constexpr std::uint8_t priorityTag = 4;

// A template, so that the fixed buffer writer and the growing BACnetEncoder share one layout.
template <typename Encoder>
void appendObjectAndReference(Encoder& encoder, ObjectID object,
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

std::size_t encodeReadProperty(ObjectID object, const PropertyReference& reference,
                               std::span<std::uint8_t, maxReadPropertySize> out) {
    // The writer fills `out` directly, and its size is the number of bytes written, at most 15:
    // five each for the object, the property and the index.
    ContextFieldWriter fields(out.data());
    appendObjectAndReference(fields, object, reference);
    return fields.size();
}

void encodeReadProperty(BACnetEncoder& into, ObjectID object, const PropertyReference& reference) {
    appendObjectAndReference(into, object, reference);
}

Bytes encodeReadProperty(ObjectID object, const PropertyReference& reference) {
    // Written on the stack and copied out once: one allocation of the exact size.
    std::array<std::uint8_t, maxReadPropertySize> request;
    const std::size_t size = encodeReadProperty(object, reference, request);
    // Only the written bytes are copied, so a request without an array index leaves the index's
    // room behind.
    return Bytes(request.begin(), request.begin() + static_cast<std::ptrdiff_t>(size));
}

ReadPropertyRequest decodeReadProperty(ByteView bytes) {
    return FieldReader::decode(bytes, [](FieldReader& reader) {
        ReadPropertyRequest request;
        request.object = reader.contextObjectID(objectTag);
        request.reference = reader.propertyReference(propertyTag);
        // Trailing fields are accepted but must still decode as values.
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
        // The values must sit inside opening [3], and readValuesAndLeave reads them up to the
        // matching closing [3].
        reader.decoder().enterConstructed(valuesTag);
        ack.values = reader.decoder().readValuesAndLeave(valuesTag);
        reader.skipRest();
        return ack;
    });
}

void encodeWriteProperty(BACnetEncoder& into, const WriteRequest& request) {
    appendObjectAndReference(into, request.object, request.reference);
    appendValues(into, request.values);
    // Without a priority, tag [4] is left out entirely.
    if (request.priority) {
        into.appendContextUnsigned(priorityTag, *request.priority);
    }
}

Bytes encodeWriteProperty(const WriteRequest& request) {
    BACnetEncoder encoder;
    encodeWriteProperty(encoder, request);
    return std::move(encoder).bytes();
}

WriteRequest decodeWriteProperty(ByteView bytes) {
    return FieldReader::decode(bytes, [](FieldReader& reader) {
        WriteRequest request;
        request.object = reader.contextObjectID(objectTag);
        request.reference = reader.propertyReference(propertyTag);
        reader.decoder().enterConstructed(valuesTag);
        request.values = reader.decoder().readValuesAndLeave(valuesTag);
        // The priority is optional, but a present one outside 1 to 16 is malformed; for example, 0
        // and 17 both throw.
        if (const auto priority = reader.optionalContextUnsigned(priorityTag)) {
            if (*priority < 1 || *priority > 16) {
                throw BACnetDecodingError::malformed();
            }
            // The range check above guarantees that the value fits in one byte.
            request.priority = static_cast<std::uint8_t>(*priority);
        }
        reader.skipRest();
        return request;
    });
}

}  // namespace delver::ServiceCodec
