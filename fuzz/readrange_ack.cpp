// Any bytes as a ReadRange acknowledgement. Every record that decodes must give its number,
// text and time stamp, and encoding the records again must be stable.
#include <chrono>
#include <cstdlib>
#include <optional>

#include "protocol/DecodingError.h"
#include "protocol/LogRange.h"
#include "protocol/ServiceCodecTrend.h"

namespace {

delver::Bytes encoded(const delver::LogRange& range) {
    return delver::ServiceCodec::encodeReadRangeAck({delver::ObjectType::trendLog, 1},
                                                    delver::PropertyID::logBuffer,
                                                    {false, false, range.moreItems}, range.records);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::optional<delver::LogRange> range;
    try {
        range = delver::LogRange::decode(delver::ByteView(data, size));
    } catch (const delver::BACnetDecodingError&) {
        return 0;
    }
    if (range->records.size() > size)
        std::abort();
    const auto zone = delver::TimeZone::fixed(std::chrono::hours{-5});
    for (const auto& record : range->records) {
        (void)record.numericValue();
        (void)record.valueText();
        (void)record.timestamp(zone);
    }
    // Compared as bytes: a NaN reading never equals itself as a value.
    const delver::Bytes once = encoded(*range);
    try {
        if (encoded(delver::LogRange::decode(once)) != once)
            std::abort();
    } catch (const delver::BACnetDecodingError&) {
        std::abort();
    }
    return 0;
}
