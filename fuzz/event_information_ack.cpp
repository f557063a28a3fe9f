// Any bytes as a GetEventInformation acknowledgement. What decodes must survive the
// acknowledgement's encoder: every field but the time-stamp texts comes back the same.
#include <cstdlib>
#include <optional>

#include "protocol/DecodingError.h"
#include "protocol/ServiceCodecEvents.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::optional<delver::EventInformation> info;
    try {
        info = delver::ServiceCodec::decodeGetEventInformationAck(delver::ByteView(data, size));
    } catch (const delver::BACnetDecodingError&) {
        return 0;
    }
    const auto again = [&] {
        try {
            return delver::ServiceCodec::decodeGetEventInformationAck(
                delver::ServiceCodec::encodeGetEventInformationAck(info->summaries,
                                                                   info->moreEvents));
        } catch (const delver::BACnetDecodingError&) {
            std::abort();
        }
    }();
    if (again.summaries.size() != info->summaries.size() || again.moreEvents != info->moreEvents)
        std::abort();
    for (std::size_t i = 0; i < again.summaries.size(); ++i) {
        auto expected = info->summaries[i];
        // The encoder writes every stamp as sequence number 0, which reads as the empty text.
        for (auto& text : expected.timestamps)
            text.clear();
        if (again.summaries[i] != expected)
            std::abort();
        (void)again.summaries[i].needsAcknowledgement();
    }
    return 0;
}
