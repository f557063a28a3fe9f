#pragma once

#include <vector>

#include "protocol/BACnetEncoder.h"
#include "protocol/Bytes.h"
#include "protocol/ReadAccess.h"

// Service data of ReadPropertyMultiple and its acknowledgement. Decoders throw
// BACnetDecodingError.
namespace delver::ServiceCodec {

// For each access: [0] object, then its property references at [0] between opening and closing
// [1]. Empty for no accesses.
Bytes encodeReadPropertyMultiple(const std::vector<ReadAccessSpec>& accesses);
// The same bytes after those the encoder holds, as after a datagram's headers.
void encodeReadPropertyMultiple(BACnetEncoder& into, const std::vector<ReadAccessSpec>& accesses);
std::vector<ReadAccessSpec> decodeReadPropertyMultiple(ByteView bytes);

// For each object: [0] object, then between opening and closing [1] each result as a property
// reference at [2] followed by its values in [4] or its error class and code in [5]. A failure
// other than an error is written as class property (2), code other (0).
Bytes encodeReadPropertyMultipleAck(const std::vector<ReadAccessResult>& results);
std::vector<ReadAccessResult> decodeReadPropertyMultipleAck(ByteView bytes);

}  // namespace delver::ServiceCodec
