#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "protocol/BACnetDecoder.h"
#include "protocol/BACnetEncoder.h"
#include "protocol/BACnetValue.h"
#include "protocol/DecodingError.h"
#include "protocol/IntegerCodec.h"
#include "protocol/ObjectID.h"
#include "protocol/PropertyReference.h"

// The fields that the service codecs share: how a property reference is written, and how the
// context-tagged fields are read back.
namespace delver::ServiceCodec {

// [n] property, then [n+1] array index when there is one, both as context unsigned numbers.
// The caller leaves tag n+1 free. Into a BACnetEncoder or a ContextFieldWriter.
template <typename Encoder>
void encodePropertyReference(Encoder& encoder, const PropertyReference& reference,
                             std::uint8_t firstTag) {
    encoder.appendContextUnsigned(firstTag, reference.property.rawValue());
    if (reference.arrayIndex) {
        encoder.appendContextUnsigned(static_cast<std::uint8_t>(firstTag + 1),
                                      *reference.arrayIndex);
    }
}
// The most bytes encodePropertyReference writes: two context numbers of up to 32 bits.
inline constexpr std::size_t maxPropertyReferenceSize = 2 * (1 + 4);
// The bytes of a context object identifier with a tag below 15.
inline constexpr std::size_t contextObjectIDSize = 1 + 4;

// The number of a context value with this tag holding 1 to 8 bytes whose value fits 32 bits;
// nothing for any other value.
std::optional<std::uint32_t> contextUnsigned(const BACnetValue& value, std::uint8_t tag);
// The object of a context value with this tag holding exactly 4 bytes (the packed form);
// nothing for any other value.
std::optional<ObjectID> contextObjectID(const BACnetValue& value, std::uint8_t tag);

// Reads a service's fields straight from its bytes, front to back, without building the value
// trees of the fields first. Every read that meets a value of the wrong shape throws
// BACnetDecodingError; use it through decode(), which decides what that failure is.
class FieldReader {
  public:
    explicit FieldReader(ByteView bytes) : decoder_(bytes) {}
    explicit FieldReader(Bytes&&) = delete;  // would leave the view dangling

    // The decoder underneath, for constructed values and the values inside them.
    BACnetDecoder& decoder() { return decoder_; }
    bool isAtEnd() const { return decoder_.isAtEnd(); }

    std::uint32_t contextUnsigned(std::uint8_t tag) {
        return contextUnsigned(decoder_.readTag(), tag);
    }
    // The same for a tag just read with decoder().readTag().
    std::uint32_t contextUnsigned(const Tag& read, std::uint8_t tag) {
        const auto number = decodeUnsigned(decoder_.contextData(read, tag));
        if (!number || *number > 0xFFFFFFFFu) {
            throw BACnetDecodingError::malformed();
        }
        return static_cast<std::uint32_t>(*number);
    }
    // Consumed only when the next value is a context unsigned with this tag.
    std::optional<std::uint32_t> optionalContextUnsigned(std::uint8_t tag);
    ObjectID contextObjectID(std::uint8_t tag);
    // [n] property, then an index when the value after it is a context unsigned at [n+1].
    PropertyReference propertyReference(std::uint8_t firstTag);
    // Reads the values that remain and passes over them: fields a decoder does not use must
    // still be sound tagged data.
    void skipRest();

    // What `read` makes of a reader over the bytes. A failure is the one the bytes give as tagged
    // data when they are not sound, else malformed (they are sound, the shape is wrong); the
    // same as when the whole value list is decoded before its shape is looked at.
    template <typename Read>
    static auto decode(ByteView bytes, Read&& read) {
        try {
            FieldReader reader(bytes);
            return read(reader);
        } catch (const BACnetDecodingError&) {
            BACnetDecoder::values(bytes);
            throw BACnetDecodingError::malformed();
        }
    }

  private:
    BACnetDecoder decoder_;
};

}  // namespace delver::ServiceCodec
