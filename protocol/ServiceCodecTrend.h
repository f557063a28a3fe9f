#pragma once

#include <cstdint>
#include <span>

#include "protocol/BACnetEncoder.h"
#include "protocol/Bytes.h"
#include "protocol/LogRecord.h"
#include "protocol/ObjectID.h"
#include "protocol/PropertyID.h"

namespace delver {

// A ReadRange request by position: `count` records from `referenceIndex` on, or back from it
// when negative.
struct ReadRangeRequest {
    ObjectID object;
    PropertyID property;
    std::uint32_t referenceIndex = 0;
    std::int32_t count = 0;

    friend bool operator==(const ReadRangeRequest&, const ReadRangeRequest&) = default;
};

// The result flags of a ReadRange acknowledgement.
struct ReadRangeResultFlags {
    bool firstItem = false;
    bool lastItem = false;
    bool moreItems = false;
};

namespace ServiceCodec {

// ReadRange by position, never with an array index.
Bytes encodeReadRange(ObjectID object, PropertyID property, std::uint32_t referenceIndex,
                      std::int32_t count);
// The same bytes after those the encoder holds, as after a datagram's headers.
void encodeReadRange(BACnetEncoder& into, ObjectID object, PropertyID property,
                     std::uint32_t referenceIndex, std::int32_t count);
// Throws BACnetDecodingError; a range by time or by sequence number is malformed.
ReadRangeRequest decodeReadRange(ByteView bytes);

// The acknowledgement a trend log would send; for tests and tools.
Bytes encodeReadRangeAck(ObjectID object, PropertyID property, ReadRangeResultFlags flags,
                         std::span<const LogRecord> records);

}  // namespace ServiceCodec

}  // namespace delver
