#include "protocol/BACnetDecoder.h"
#include "protocol/BACnetEncoder.h"
#include "protocol/COVNotification.h"
#include "protocol/COVSubscription.h"
#include "protocol/DecodingError.h"
#include "protocol/ServiceValues.h"

namespace delver {

namespace {

using namespace ServiceValues;

namespace SubscribeTag {
inline constexpr std::uint8_t processID = 0;
inline constexpr std::uint8_t object = 1;
inline constexpr std::uint8_t confirmed = 2;
inline constexpr std::uint8_t lifetime = 3;
}  // namespace SubscribeTag

namespace NotificationTag {
inline constexpr std::uint8_t processID = 0;
inline constexpr std::uint8_t device = 1;
inline constexpr std::uint8_t object = 2;
inline constexpr std::uint8_t timeRemaining = 3;
inline constexpr std::uint8_t values = 4;
}  // namespace NotificationTag

// Context tags of one BACnetPropertyValue inside the notification's list.
namespace ValueTag {
inline constexpr std::uint8_t property = 0;
inline constexpr std::uint8_t arrayIndex = 1;
inline constexpr std::uint8_t value = 2;
inline constexpr std::uint8_t priority = 3;
}  // namespace ValueTag

std::uint32_t requiredNumber(const BACnetValue& value, std::uint8_t tag) {
    const auto number = contextWideUnsigned(value, tag);
    if (!number) {
        throw BACnetDecodingError::malformed();
    }
    return low32(*number);
}

std::vector<PropertyResult> propertyValues(const std::vector<BACnetValue>& list) {
    std::vector<PropertyResult> results;
    std::size_t i = 0;
    while (i < list.size()) {
        PropertyResult result{{PropertyID(requiredNumber(list[i], ValueTag::property)), {}},
                              PropertyResult::Outcome::value({})};
        ++i;
        if (i == list.size()) {
            throw BACnetDecodingError::malformed();
        }
        if (const auto index = contextWideUnsigned(list[i], ValueTag::arrayIndex)) {
            result.reference.arrayIndex = low32(*index);
            ++i;
        }
        const auto* values = i < list.size() ? constructedList(list[i], ValueTag::value) : nullptr;
        if (!values) {
            throw BACnetDecodingError::malformed();
        }
        result.outcome = PropertyResult::Outcome::value(*values);
        ++i;
        // The priority of a commandable value is of no use to the subscriber.
        if (i < list.size() && contextData(list[i], ValueTag::priority)) {
            ++i;
        }
        results.push_back(std::move(result));
    }
    return results;
}

}  // namespace

Bytes COVSubscription::encode() const {
    BACnetEncoder encoder;
    encoder.appendContextUnsigned(SubscribeTag::processID, processID);
    encoder.appendContextObjectID(SubscribeTag::object, object);
    if (confirmed) {
        const std::uint8_t flag = *confirmed ? 1 : 0;
        encoder.appendContextBytes(SubscribeTag::confirmed, ByteView(&flag, 1));
    }
    if (lifetime) {
        encoder.appendContextUnsigned(SubscribeTag::lifetime, *lifetime);
    }
    return std::move(encoder).bytes();
}

COVSubscription COVSubscription::decode(ByteView bytes) {
    const auto values = BACnetDecoder::values(bytes);
    if (values.size() < 2) {
        throw BACnetDecodingError::malformed();
    }
    const auto object = contextObjectID(values[1], SubscribeTag::object);
    if (!object) {
        throw BACnetDecodingError::malformed();
    }
    COVSubscription subscription{requiredNumber(values[0], SubscribeTag::processID), *object,
                                 std::nullopt, std::nullopt};
    for (std::size_t i = 2; i < values.size(); ++i) {
        if (const Bytes* flag = contextData(values[i], SubscribeTag::confirmed)) {
            subscription.confirmed = flag->empty() || (*flag)[0] != 0;
        } else if (const auto lifetime = contextWideUnsigned(values[i], SubscribeTag::lifetime)) {
            subscription.lifetime = low32(*lifetime);
        }
    }
    return subscription;
}

COVNotification COVNotification::decode(ByteView bytes) {
    const auto values = BACnetDecoder::values(bytes);
    if (values.size() < 5) {
        throw BACnetDecodingError::malformed();
    }
    COVNotification notification;
    notification.processID = requiredNumber(values[0], NotificationTag::processID);
    notification.device = ObjectID::fromPacked(requiredNumber(values[1], NotificationTag::device));
    notification.object = ObjectID::fromPacked(requiredNumber(values[2], NotificationTag::object));
    notification.timeRemaining = requiredNumber(values[3], NotificationTag::timeRemaining);
    const auto* list = constructedList(values[4], NotificationTag::values);
    if (!list) {
        throw BACnetDecodingError::malformed();
    }
    notification.values = propertyValues(*list);
    return notification;
}

Bytes COVNotification::encode() const {
    BACnetEncoder encoder;
    encoder.appendContextUnsigned(NotificationTag::processID, processID);
    encoder.appendContextObjectID(NotificationTag::device, device);
    encoder.appendContextObjectID(NotificationTag::object, object);
    encoder.appendContextUnsigned(NotificationTag::timeRemaining, timeRemaining);
    encoder.appendOpening(NotificationTag::values);
    for (const auto& result : values) {
        const auto* list = result.values();
        if (!list) {
            continue;
        }
        encoder.appendContextUnsigned(ValueTag::property, result.reference.property.rawValue());
        if (result.reference.arrayIndex) {
            encoder.appendContextUnsigned(ValueTag::arrayIndex, *result.reference.arrayIndex);
        }
        encoder.appendOpening(ValueTag::value);
        encoder.appendAll(*list);
        encoder.appendClosing(ValueTag::value);
    }
    encoder.appendClosing(NotificationTag::values);
    return std::move(encoder).bytes();
}

}  // namespace delver
