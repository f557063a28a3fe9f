// Any bytes through the I-Am decoder; a record that decodes must encode to bytes that decode to
// the same record.
#include <cstdlib>

#include "protocol/DecodingError.h"
#include "protocol/IAm.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    delver::IAm iAm;
    try {
        iAm = delver::IAm::decode(delver::ByteView(data, size));
    } catch (const delver::BACnetDecodingError&) {
        return 0;
    }
    if (iAm.device.type() != delver::ObjectType::device)
        std::abort();
    try {
        if (!(delver::IAm::decode(iAm.encode()) == iAm))
            std::abort();
    } catch (const delver::BACnetDecodingError&) {
        std::abort();
    }
    return 0;
}
