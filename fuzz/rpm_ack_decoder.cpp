// Any bytes through the ReadPropertyMultiple-ACK decoder, which fails with the fault of the bytes
// as a value list when they have one, else decodes or is malformed. An answer that decodes must
// encode to bytes that decode again to as many objects and results, and encoding that second result
// must give the same bytes (values holding NaN never compare equal, so the bytes are the measure).
#include <cstdlib>

#include "fuzz/SameFault.h"
#include "protocol/DecodingError.h"
#include "protocol/ServiceCodecPropertyMultiple.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace delver::ServiceCodec;
    fuzzing::requireSameFaultAsValueList(delver::ByteView(data, size),
                                         decodeReadPropertyMultipleAck);
    std::vector<delver::ReadAccessResult> results;
    try {
        results = decodeReadPropertyMultipleAck(delver::ByteView(data, size));
    } catch (const delver::BACnetDecodingError&) {
        return 0;
    }
    const auto encoded = encodeReadPropertyMultipleAck(results);
    try {
        const auto again = decodeReadPropertyMultipleAck(encoded);
        if (again.size() != results.size())
            std::abort();
        for (std::size_t i = 0; i < again.size(); ++i) {
            if (again[i].object != results[i].object ||
                again[i].results.size() != results[i].results.size()) {
                std::abort();
            }
            for (std::size_t k = 0; k < again[i].results.size(); ++k) {
                const auto& a = again[i].results[k];
                const auto& b = results[i].results[k];
                if (a.reference != b.reference || a.outcome.kind() != b.outcome.kind())
                    std::abort();
                if (a.outcome.asFailure() && !(a.outcome == b.outcome))
                    std::abort();
            }
        }
        if (encodeReadPropertyMultipleAck(again) != encoded)
            std::abort();
    } catch (const delver::BACnetDecodingError&) {
        std::abort();
    }
    return 0;
}
