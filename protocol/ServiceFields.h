#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "protocol/BACnetEncoder.h"
#include "protocol/BACnetValue.h"
#include "protocol/ObjectID.h"
#include "protocol/PropertyReference.h"

// The fields that the service codecs share: how a property reference is written, and how the
// context-tagged fields of a decoded value list are read back.
namespace delver::ServiceCodec {

// [n] property, then [n+1] array index when there is one, both as context unsigned numbers.
// The caller leaves tag n+1 free.
void encodePropertyReference(BACnetEncoder& encoder, const PropertyReference& reference,
                             std::uint8_t firstTag);

// The number of a context value with this tag holding 1 to 8 bytes whose value fits 32 bits;
// nothing for any other value.
std::optional<std::uint32_t> contextUnsigned(const BACnetValue& value, std::uint8_t tag);
// The object of a context value with this tag holding exactly 4 bytes (the packed form);
// nothing for any other value.
std::optional<ObjectID> contextObjectID(const BACnetValue& value, std::uint8_t tag);

// Walks a decoded value list front to back. Every read that meets a missing value or a value of
// the wrong shape throws BACnetDecodingError::malformed.
class ValueListReader {
  public:
    explicit ValueListReader(std::span<const BACnetValue> values) : values_(values) {}
    explicit ValueListReader(std::vector<BACnetValue>&&) = delete;  // would leave it dangling

    bool isAtEnd() const { return index_ >= values_.size(); }
    // The next value without consuming it, or null at the end.
    const BACnetValue* peek() const { return isAtEnd() ? nullptr : &values_[index_]; }
    const BACnetValue& next();

    std::uint32_t contextUnsigned(std::uint8_t tag);
    // Consumed only when the next value is a context unsigned with this tag.
    std::optional<std::uint32_t> optionalContextUnsigned(std::uint8_t tag);
    ObjectID contextObjectID(std::uint8_t tag);
    // [n] property, then an index when the value after it is a context unsigned at [n+1].
    PropertyReference propertyReference(std::uint8_t firstTag);
    // The list of a constructed value with this tag.
    const std::vector<BACnetValue>& constructed(std::uint8_t tag);
    std::uint32_t enumerated();

  private:
    std::span<const BACnetValue> values_;
    std::size_t index_ = 0;
};

}  // namespace delver::ServiceCodec
