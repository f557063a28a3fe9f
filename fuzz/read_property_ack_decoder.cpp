// Any bytes through the ReadProperty-ACK decoder, which fails with the fault of the bytes as a
// value list when they have one, else decodes or is malformed. An answer that decodes must encode
// to bytes that decode again, and encoding that second result must give the same bytes (values
// holding NaN never compare equal, so the bytes are the measure).
#include <cstdlib>

#include "fuzz/SameFault.h"
#include "protocol/DecodingError.h"
#include "protocol/ServiceCodecProperty.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace delver::ServiceCodec;
    fuzzing::requireSameFaultAsValueList(delver::ByteView(data, size), decodeReadPropertyAck);
    ReadPropertyAck ack;
    try {
        ack = decodeReadPropertyAck(delver::ByteView(data, size));
    } catch (const delver::BACnetDecodingError&) {
        return 0;
    }
    const auto encoded = encodeReadPropertyAck(ack.object, ack.reference, ack.values);
    try {
        const auto again = decodeReadPropertyAck(encoded);
        if (again.object != ack.object || again.reference != ack.reference)
            std::abort();
        if (encodeReadPropertyAck(again.object, again.reference, again.values) != encoded) {
            std::abort();
        }
    } catch (const delver::BACnetDecodingError&) {
        std::abort();
    }
    return 0;
}
