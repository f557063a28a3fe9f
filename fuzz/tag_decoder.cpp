// Any bytes through the tag decoder. A value list that decodes must encode to bytes that decode
// to an equal list, and encoding that list again must give the same bytes.
#include <cmath>
#include <cstdlib>

#include "protocol/BACnetDecoder.h"
#include "protocol/BACnetEncoder.h"
#include "protocol/DecodingError.h"

namespace {

// NaN is never equal to itself, so trees holding one are compared by their bytes only.
bool holdsNaN(const delver::BACnetValue& value) {
    if (const auto r = value.asReal())
        return std::isnan(*r);
    if (const auto d = value.asDouble())
        return std::isnan(*d);
    if (const auto* c = value.as<delver::BACnetValue::Constructed>()) {
        for (const auto& v : c->values) {
            if (holdsNaN(v))
                return true;
        }
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<delver::BACnetValue> values;
    try {
        values = delver::BACnetDecoder::values(delver::ByteView(data, size));
    } catch (const delver::BACnetDecodingError&) {
        return 0;
    }
    const delver::Bytes encoded = delver::BACnetEncoder::encode(values);
    std::vector<delver::BACnetValue> again;
    try {
        again = delver::BACnetDecoder::values(encoded);
    } catch (const delver::BACnetDecodingError&) {
        std::abort();  // our own encoding must always decode
    }
    if (again.size() != values.size())
        std::abort();
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (!holdsNaN(values[i]) && !(again[i] == values[i]))
            std::abort();
    }
    if (delver::BACnetEncoder::encode(again) != encoded)
        std::abort();
    return 0;
}
