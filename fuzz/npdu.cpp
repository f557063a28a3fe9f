// Any bytes through the NPDU decoder. An NPDU that decodes must encode to bytes that decode
// to the same NPDU, and those bytes must be the input less the ignored control bits 6 and 4.
#include <algorithm>
#include <cstdlib>

#include "protocol/DecodingError.h"
#include "protocol/NPDU.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const delver::ByteView bytes(data, size);
    delver::NPDU npdu;
    try {
        npdu = delver::NPDU::decode(bytes);
    } catch (const delver::BACnetDecodingError&) {
        return 0;
    }
    const delver::Bytes encoded = npdu.encode();
    if (encoded.size() != bytes.size())
        std::abort();
    if (encoded[1] != (bytes[1] & 0xAF))
        std::abort();
    if (encoded[0] != bytes[0] ||
        !std::equal(encoded.begin() + 2, encoded.end(), bytes.begin() + 2)) {
        std::abort();
    }
    try {
        if (delver::NPDU::decode(encoded) != npdu)
            std::abort();
    } catch (const delver::BACnetDecodingError&) {
        std::abort();
    }
    return 0;
}
