// Shared by the fuzz targets of decoders that read a service's fields straight from the bytes:
// they must fail as a decoder that reads the whole value list first would.
#pragma once

#include <cstdlib>
#include <optional>

#include "protocol/BACnetDecoder.h"
#include "protocol/DecodingError.h"

namespace fuzzing {

// Aborts unless `decode` fails with the value list's own fault when the list has one, and
// otherwise decodes or fails as malformed (a sound list of the wrong shape).
template <typename Decode>
void requireSameFaultAsValueList(delver::ByteView bytes, Decode decode) {
    std::optional<delver::BACnetDecodingError::Kind> listFault;
    try {
        delver::BACnetDecoder::values(bytes);
    } catch (const delver::BACnetDecodingError& error) {
        listFault = error.kind();
    }
    try {
        decode(bytes);
    } catch (const delver::BACnetDecodingError& error) {
        if (listFault ? error.kind() != *listFault : !error.isMalformed()) {
            std::abort();
        }
        return;
    }
    if (listFault) {
        std::abort();  // decoded although the bytes are no sound value list
    }
}

}  // namespace fuzzing
