#include "protocol/ServiceFields.h"

#include "protocol/DecodingError.h"
#include "protocol/IntegerCodec.h"

namespace delver::ServiceCodec {

void encodePropertyReference(BACnetEncoder& encoder, const PropertyReference& reference,
                             std::uint8_t firstTag) {
    encoder.appendContextUnsigned(firstTag, reference.property.rawValue());
    if (reference.arrayIndex) {
        encoder.appendContextUnsigned(static_cast<std::uint8_t>(firstTag + 1),
                                      *reference.arrayIndex);
    }
}

std::optional<std::uint32_t> contextUnsigned(const BACnetValue& value, std::uint8_t tag) {
    const auto* context = value.as<BACnetValue::Context>();
    if (!context || context->tag != tag) {
        return std::nullopt;
    }
    const auto number = decodeUnsigned(context->data);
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
    return ObjectID::fromPacked(std::uint32_t{d[0]} << 24 | std::uint32_t{d[1]} << 16 |
                                std::uint32_t{d[2]} << 8 | std::uint32_t{d[3]});
}

const BACnetValue& ValueListReader::next() {
    if (isAtEnd()) {
        throw BACnetDecodingError::malformed();
    }
    return values_[index_++];
}

std::uint32_t ValueListReader::contextUnsigned(std::uint8_t tag) {
    if (const auto number = ServiceCodec::contextUnsigned(next(), tag)) {
        return *number;
    }
    throw BACnetDecodingError::malformed();
}

std::optional<std::uint32_t> ValueListReader::optionalContextUnsigned(std::uint8_t tag) {
    const BACnetValue* value = peek();
    if (!value) {
        return std::nullopt;
    }
    const auto number = ServiceCodec::contextUnsigned(*value, tag);
    if (number) {
        ++index_;
    }
    return number;
}

ObjectID ValueListReader::contextObjectID(std::uint8_t tag) {
    if (const auto object = ServiceCodec::contextObjectID(next(), tag)) {
        return *object;
    }
    throw BACnetDecodingError::malformed();
}

PropertyReference ValueListReader::propertyReference(std::uint8_t firstTag) {
    PropertyReference reference;
    reference.property = PropertyID(contextUnsigned(firstTag));
    reference.arrayIndex = optionalContextUnsigned(static_cast<std::uint8_t>(firstTag + 1));
    return reference;
}

const std::vector<BACnetValue>& ValueListReader::constructed(std::uint8_t tag) {
    const auto* constructed = next().as<BACnetValue::Constructed>();
    if (!constructed || constructed->tag != tag) {
        throw BACnetDecodingError::malformed();
    }
    return constructed->values;
}

std::uint32_t ValueListReader::enumerated() {
    if (const auto number = next().asEnumerated()) {
        return *number;
    }
    throw BACnetDecodingError::malformed();
}

}  // namespace delver::ServiceCodec
