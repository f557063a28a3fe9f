// Any bytes as the value list of a weekly-schedule property. A week that comes out holds no
// more entries than the values allow.
#include <cstdlib>
#include <optional>

#include "protocol/BACnetDecoder.h"
#include "protocol/DecodingError.h"
#include "protocol/ScheduleEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<delver::BACnetValue> values;
    try {
        values = delver::BACnetDecoder::values(delver::ByteView(data, size));
    } catch (const delver::BACnetDecodingError&) {
        return 0;
    }
    const auto week = delver::ScheduleEntry::weeklySchedule(values);
    if (!week)
        return 0;
    std::size_t entries = 0;
    for (const auto& day : *week)
        entries += day.size();
    if (values.size() != 7 || entries * 2 > size)
        std::abort();
    return 0;
}
