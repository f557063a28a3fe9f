#pragma once

#include "engine/DelverEngine.h"
#include "protocol/Bytes.h"
#include "protocol/DecodingError.h"
#include "protocol/RequestFailure.h"

namespace delver {

// The service data of a ComplexACK, taken apart by `decode`. A SimpleACK where data was expected,
// or data the decoder refuses, is a malformed answer; the decoder's own error goes no further.
template <typename Decode>
auto decodeComplexAnswer(const DelverEngine::Response& response, Decode decode)
    -> decltype(decode(ByteView{})) {
    if (response.isSimple()) {
        throw RequestFailure::malformed();
    }
    try {
        return decode(ByteView(response.data));
    } catch (const BACnetDecodingError&) {
        throw RequestFailure::malformed();
    }
}

}  // namespace delver
