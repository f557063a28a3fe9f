/*
 * Reads numbers and object identifiers from context-tagged fields in two ways. The free functions
 * work on values that are already decoded and return nothing on a mismatch. The FieldReader
 * methods read straight from a BACnetDecoder and throw instead. An object identifier is four
 * big-endian octets packed into 32 bits. optionalContextUnsigned peeks, and rewinds on failure, so
 * an absent or unfit optional field consumes nothing.
 */
#include "protocol/ServiceFields.h"

#include "protocol/DecodingError.h"
#include "protocol/IntegerCodec.h"

namespace delver::ServiceCodec {

std::optional<std::uint32_t> contextUnsigned(const BACnetValue& value, std::uint8_t tag) {
    const auto* context = value.as<BACnetValue::Context>();
    if (!context || context->tag != tag) {
        return std::nullopt;
    }
    const auto number = decodeUnsigned(context->data);
    // Numbers above 32 bits are refused; for example, the octets 01 00 00 00 00 give 2^32, and the
    // result is nothing.
    if (!number || *number > 0xFFFFFFFFu) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(*number);
}

std::optional<ObjectID> contextObjectID(const BACnetValue& value, std::uint8_t tag) {
    const auto* context = value.as<BACnetValue::Context>();
    if (!context || context->tag != tag || context->data.size() != 4) {
        return std::nullopt;
    }
    const auto& d = context->data;
    // The octets are big-endian, so 02 00 00 05 pack to 0x02000005.
    return ObjectID::fromPacked(std::uint32_t{d[0]} << 24 | std::uint32_t{d[1]} << 16 |
                                std::uint32_t{d[2]} << 8 | std::uint32_t{d[3]});
}

namespace {

std::optional<std::uint32_t> number32(ByteView data) {
    const auto number = decodeUnsigned(data);
    if (!number || *number > 0xFFFFFFFFu) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(*number);
}

}  // namespace

std::optional<std::uint32_t> FieldReader::optionalContextUnsigned(std::uint8_t tag) {
    // Peeking does not consume anything, so a missing value or a different tag leaves the decoder
    // where it was.
    const auto next = decoder_.peekTag();
    if (!next || next->kind != Tag::Kind::context || next->number != tag) {
        return std::nullopt;
    }
    const auto start = decoder_.position();
    const auto number = number32(decoder_.readContextData(tag));
    if (!number) {
        // The decoder rewinds to the start of the value, so the context value remains in place for
        // the next read.
        decoder_.reset(start);  // left for the next read, which will refuse it
    }
    return number;
}

ObjectID FieldReader::contextObjectID(std::uint8_t tag) {
    const ByteView d = decoder_.readContextData(tag);
    if (d.size() != 4) {
        throw BACnetDecodingError::malformed();
    }
    return ObjectID::fromPacked(std::uint32_t{d[0]} << 24 | std::uint32_t{d[1]} << 16 |
                                std::uint32_t{d[2]} << 8 | std::uint32_t{d[3]});
}

PropertyReference FieldReader::propertyReference(std::uint8_t firstTag) {
    PropertyReference reference;
    reference.property = PropertyID(contextUnsigned(firstTag));
    // The index tag is firstTag + 1; for example, a property at [1] has its index at [2].
    reference.arrayIndex = optionalContextUnsigned(static_cast<std::uint8_t>(firstTag + 1));
    return reference;
}

void FieldReader::skipRest() {
    // Each value is read in full, so trailing data that is not sound tagged data throws.
    while (!decoder_.isAtEnd()) {
        decoder_.readValue();
    }
}

}  // namespace delver::ServiceCodec
