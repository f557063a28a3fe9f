// Any bytes through the integer decoders; a value that decodes must re-encode to a form
// that decodes to the same value.
#include <cstdlib>

#include "protocol/IntegerCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const delver::ByteView bytes(data, size);
    if (auto u = delver::decodeUnsigned(bytes)) {
        if (delver::decodeUnsigned(delver::encodeUnsigned(*u)) != u)
            std::abort();
    }
    if (auto s = delver::decodeSigned(bytes)) {
        if (delver::decodeSigned(delver::encodeSigned(*s)) != s)
            std::abort();
    }
    return 0;
}
