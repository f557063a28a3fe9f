// Any bytes through the BVLL decoder. A frame that decodes must encode to exactly the bytes
// its length field covered.
#include <algorithm>
#include <cstdlib>

#include "protocol/BVLL.h"
#include "protocol/DecodingError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const delver::ByteView bytes(data, size);
    delver::BVLL frame;
    try {
        frame = delver::BVLL::decode(bytes);
    } catch (const delver::BACnetDecodingError&) {
        return 0;
    }
    const delver::Bytes encoded = frame.encode();
    const std::size_t length = (std::size_t{bytes[2]} << 8) | bytes[3];
    if (encoded.size() != length)
        std::abort();
    if (!std::equal(encoded.begin(), encoded.end(), bytes.begin()))
        std::abort();
    return 0;
}
