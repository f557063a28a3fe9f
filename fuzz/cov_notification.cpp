// Any bytes as a change-of-value notification, which fails with the fault of the bytes as a
// value list when they have one, else decodes or is malformed. A notification that decodes must
// encode to bytes that decode and encode to the same bytes again.
#include <cstdlib>
#include <optional>

#include "fuzz/SameFault.h"
#include "protocol/COVNotification.h"
#include "protocol/COVSubscription.h"
#include "protocol/DecodingError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const delver::ByteView bytes(data, size);
    fuzzing::requireSameFaultAsValueList(
        bytes, [](delver::ByteView b) { delver::COVNotification::decode(b); });
    // The same bytes as a SubscribeCOV request: it must decode or refuse, nothing else.
    try {
        const auto subscription = delver::COVSubscription::decode(bytes);
        if (delver::COVSubscription::decode(subscription.encode()) != subscription)
            std::abort();
    } catch (const delver::BACnetDecodingError&) {
    }
    std::optional<delver::COVNotification> notification;
    try {
        notification = delver::COVNotification::decode(bytes);
    } catch (const delver::BACnetDecodingError&) {
        return 0;
    }
    // Compared as bytes: a NaN value never equals itself as a value.
    const delver::Bytes once = notification->encode();
    try {
        if (delver::COVNotification::decode(once).encode() != once)
            std::abort();
    } catch (const delver::BACnetDecodingError&) {
        std::abort();
    }
    return 0;
}
