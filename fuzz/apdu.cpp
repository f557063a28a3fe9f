// Any bytes through the APDU decoder. An APDU that decodes must encode to bytes that decode
// to the same APDU.
#include <cstdlib>
#include <optional>

#include "protocol/APDU.h"
#include "protocol/DecodingError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::optional<delver::APDU> apdu;
    try {
        apdu = delver::APDU::decode(delver::ByteView(data, size));
    } catch (const delver::BACnetDecodingError&) {
        return 0;
    }
    const delver::Bytes encoded = apdu->encode();
    try {
        if (delver::APDU::decode(encoded) != *apdu)
            std::abort();
    } catch (const delver::BACnetDecodingError&) {
        std::abort();
    }
    return 0;
}
