#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "protocol/BACnetEncoder.h"
#include "protocol/BACnetValue.h"
#include "protocol/Bytes.h"
#include "protocol/ObjectID.h"
#include "protocol/PropertyReference.h"
#include "protocol/WriteRequest.h"

// Service data of ReadProperty, its acknowledgement, and WriteProperty. Decoders throw
// BACnetDecodingError.
namespace delver::ServiceCodec {

// The object and property a ReadProperty asks for.
struct ReadPropertyRequest {
    ObjectID object;
    PropertyReference reference;

    friend bool operator==(const ReadPropertyRequest&, const ReadPropertyRequest&) = default;
};

// The contents of a ReadProperty-ACK.
struct ReadPropertyAck {
    ObjectID object;
    PropertyReference reference;
    std::vector<BACnetValue> values;

    friend bool operator==(const ReadPropertyAck&, const ReadPropertyAck&) = default;
};

// [0] object, property reference at [1].
Bytes encodeReadProperty(ObjectID object, const PropertyReference& reference);
// The longest ReadProperty request: the object and the property with an array index, each a
// one-octet tag and four octets.
inline constexpr std::size_t maxReadPropertySize = 3 * (1 + 4);
// The same bytes into the caller's buffer, their count returned: no allocation at all, for a
// caller that puts the request straight into a datagram of its own.
std::size_t encodeReadProperty(ObjectID object, const PropertyReference& reference,
                               std::span<std::uint8_t, maxReadPropertySize> out);
// The same bytes after those the encoder holds, as after a datagram's headers.
void encodeReadProperty(BACnetEncoder& into, ObjectID object, const PropertyReference& reference);
ReadPropertyRequest decodeReadProperty(ByteView bytes);

// [0] object, property reference at [1], the values between opening and closing [3].
Bytes encodeReadPropertyAck(ObjectID object, const PropertyReference& reference,
                            const std::vector<BACnetValue>& values);
ReadPropertyAck decodeReadPropertyAck(ByteView bytes);

// As the acknowledgement, then [4] priority when one is given.
Bytes encodeWriteProperty(const WriteRequest& request);
void encodeWriteProperty(BACnetEncoder& into, const WriteRequest& request);
// A priority outside 1 to 16 is malformed.
WriteRequest decodeWriteProperty(ByteView bytes);

}  // namespace delver::ServiceCodec
