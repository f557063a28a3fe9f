/*
 * Encodes and decodes SubscribeCOV requests and change-of-value notifications. A subscription is
 * decoded from the flat list of top-level values, by position for the required fields and by tag
 * for the optional ones. A notification is read tag by tag through a FieldReader's decoder. It
 * enters the constructed values list and decodes each property value straight into a
 * PropertyResult, ending at the list's closing tag. Every number is cut to its low 32 bits, and
 * anything that breaks the expected layout throws a malformed decoding error.
 */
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
// The context tags of the SubscribeCOV fields, in the order they are encoded.
inline constexpr std::uint8_t processID = 0;
inline constexpr std::uint8_t object = 1;
inline constexpr std::uint8_t confirmed = 2;
inline constexpr std::uint8_t lifetime = 3;
}  // namespace SubscribeTag

namespace NotificationTag {
// The context tags of the notification's fields, which are read strictly in this order.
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

// Throws malformed unless the value is a context value with this tag that holds a number. A wider
// number keeps only its low 32 bits, so 0x100000002 gives 2.
std::uint32_t requiredNumber(const BACnetValue& value, std::uint8_t tag) {
    const auto number = contextWideUnsigned(value, tag);
    if (!number) {
        throw BACnetDecodingError::malformed();
    }
    return low32(*number);
}

// A context number of 1 to 8 bytes with this tag, cut to its low 32 bits.
std::uint32_t wideNumber(ServiceCodec::FieldReader& reader, const Tag& tag, std::uint8_t number) {
    // decodeUnsigned gives nothing when the data is not a number of 1 to 8 bytes, which ends in
    // the throw below.
    if (const auto value = decodeUnsigned(reader.decoder().contextData(tag, number))) {
        return low32(*value);
    }
    throw BACnetDecodingError::malformed();
}

// The BACnetPropertyValue list of a notification, read from its first tag to its closing tag;
// the values move straight into the results.
std::vector<PropertyResult> readPropertyValues(ServiceCodec::FieldReader& reader) {
    BACnetDecoder& decoder = reader.decoder();
    std::vector<PropertyResult> results;
    // Each pass reads one property value: the property tag, an optional array index, the opening
    // tag of the value, the values up to its closing tag, and an optional priority. The loop stops
    // at the closing tag of the whole list.
    Tag tag = decoder.readTag();
    while (tag.kind != Tag::Kind::closing) {
        PropertyReference reference{PropertyID(wideNumber(reader, tag, ValueTag::property)),
                                    std::nullopt};
        tag = decoder.readTag();
        // The array index may be missing, so the tag just read is either the index or the value's
        // opening tag.
        if (tag.kind == Tag::Kind::context && tag.number == ValueTag::arrayIndex) {
            reference.arrayIndex = wideNumber(reader, tag, ValueTag::arrayIndex);
            tag = decoder.readTag();
        }
        // The tag in hand must be the opening tag of the value. Otherwise the decoder cannot enter
        // it.
        decoder.enter(tag, ValueTag::value);
        results.push_back(PropertyResult{
            reference,
            PropertyResult::Outcome::value(decoder.readValuesAndLeave(ValueTag::value))});
        tag = decoder.readTag();
        // The priority of a commandable value is of no use to the subscriber.
        if (tag.kind == Tag::Kind::context && tag.number == ValueTag::priority) {
            // The priority's data is read and thrown away, only to move the decoder past it.
            decoder.contextData(tag, ValueTag::priority);
            tag = decoder.readTag();
        }
    }
    // The closing tag must be the one for the values list.
    decoder.leave(tag, NotificationTag::values);
    return results;
}

}  // namespace

Bytes COVSubscription::encode() const {
    BACnetEncoder encoder;
    encode(encoder);
    return std::move(encoder).bytes();
}

void COVSubscription::encode(BACnetEncoder& encoder) const {
    encoder.appendContextUnsigned(SubscribeTag::processID, processID);
    encoder.appendContextObjectID(SubscribeTag::object, object);
    // An unset flag leaves the field out entirely. The flag is written as a single data byte, 1 or
    // 0.
    if (confirmed) {
        const std::uint8_t flag = *confirmed ? 1 : 0;
        encoder.appendContextBytes(SubscribeTag::confirmed, ByteView(&flag, 1));
    }
    if (lifetime) {
        encoder.appendContextUnsigned(SubscribeTag::lifetime, *lifetime);
    }
}

COVSubscription COVSubscription::decode(ByteView bytes) {
    const auto values = BACnetDecoder::values(bytes);
    // The process id and the object are required and always come first, so fewer than two values
    // cannot be a subscription.
    if (values.size() < 2) {
        throw BACnetDecodingError::malformed();
    }
    const auto object = contextObjectID(values[1], SubscribeTag::object);
    if (!object) {
        throw BACnetDecodingError::malformed();
    }
    COVSubscription subscription{requiredNumber(values[0], SubscribeTag::processID), *object,
                                 std::nullopt, std::nullopt};
    // The optional fields are matched by tag, not by position. Values with other tags are ignored,
    // and a repeated field overwrites the earlier one.
    for (std::size_t i = 2; i < values.size(); ++i) {
        if (const Bytes* flag = contextData(values[i], SubscribeTag::confirmed)) {
            // An empty flag counts as true. Otherwise only a first byte of 0 is false.
            subscription.confirmed = flag->empty() || (*flag)[0] != 0;
        } else if (const auto lifetime = contextWideUnsigned(values[i], SubscribeTag::lifetime)) {
            subscription.lifetime = low32(*lifetime);
        }
    }
    return subscription;
}

COVNotification COVNotification::decode(ByteView bytes) {
    // The fields must come in tag order, since each readTag takes the next tag in the stream.
    return ServiceCodec::FieldReader::decode(bytes, [](ServiceCodec::FieldReader& reader) {
        BACnetDecoder& decoder = reader.decoder();
        COVNotification notification;
        notification.processID = wideNumber(reader, decoder.readTag(), NotificationTag::processID);
        notification.device =
            ObjectID::fromPacked(wideNumber(reader, decoder.readTag(), NotificationTag::device));
        notification.object =
            ObjectID::fromPacked(wideNumber(reader, decoder.readTag(), NotificationTag::object));
        notification.timeRemaining =
            wideNumber(reader, decoder.readTag(), NotificationTag::timeRemaining);
        decoder.enterConstructed(NotificationTag::values);
        notification.values = readPropertyValues(reader);
        // Whatever follows the values list is skipped, not rejected.
        reader.skipRest();
        return notification;
    });
}

Bytes COVNotification::encode() const {
    BACnetEncoder encoder;
    encoder.appendContextUnsigned(NotificationTag::processID, processID);
    encoder.appendContextObjectID(NotificationTag::device, device);
    encoder.appendContextObjectID(NotificationTag::object, object);
    encoder.appendContextUnsigned(NotificationTag::timeRemaining, timeRemaining);
    encoder.appendOpening(NotificationTag::values);
    for (const auto& result : values) {
        // Failure outcomes have no values to send, so they are left out of the encoded list.
        // Decoding only ever produces value outcomes.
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
