#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "protocol/BACnetValue.h"
#include "protocol/IntegerCodec.h"
#include "protocol/ObjectID.h"
#include "protocol/ServiceFields.h"

// Shape tests on decoded value lists, shared by the change-of-value, trend-log, event and device
// management codecs. Each returns nothing (or null) when the value is not of the asked shape.
namespace delver::ServiceValues {

// The data of a context value with this tag.
inline const Bytes* contextData(const BACnetValue& value, std::uint8_t tag) {
    const auto* context = value.as<BACnetValue::Context>();
    return context && context->tag == tag ? &context->data : nullptr;
}

// A context value with this tag holding 1 to 8 bytes, read big-endian, all 64 bits of it.
// ServiceCodec::contextUnsigned refuses a number above 32 bits; these codecs instead cut a wide
// number to its field themselves (low32) and refuse only a length of 0 or above 8 bytes, and an
// event's sequence-number stamp shows the whole number. Hence a name of its own.
inline std::optional<std::uint64_t> contextWideUnsigned(const BACnetValue& value,
                                                        std::uint8_t tag) {
    const Bytes* data = contextData(value, tag);
    return data ? decodeUnsigned(*data) : std::nullopt;
}

// A context value with this tag holding exactly the 4 bytes of a packed object identifier.
using ServiceCodec::contextObjectID;

// The list of a constructed value with this tag.
inline const std::vector<BACnetValue>* constructedList(const BACnetValue& value, std::uint8_t tag) {
    const auto* constructed = value.as<BACnetValue::Constructed>();
    return constructed && constructed->tag == tag ? &constructed->values : nullptr;
}

inline std::uint32_t low32(std::uint64_t value) {
    return static_cast<std::uint32_t>(value);
}

// A character string's data inside a context tag: a character-set byte, then the text. Set 0 is
// UTF-8 (ISO 8859-1 when the bytes are not valid UTF-8); every other set is read as ISO 8859-1.
// Nothing for no bytes.
std::optional<std::string> contextCharacterString(std::span<const std::uint8_t> data);

}  // namespace delver::ServiceValues
