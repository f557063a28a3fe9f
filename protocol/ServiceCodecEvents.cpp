#include "protocol/ServiceCodecEvents.h"

#include <algorithm>

#include "protocol/BACnetDecoder.h"
#include "protocol/BACnetEncoder.h"
#include "protocol/DecodingError.h"
#include "protocol/ServiceValues.h"

namespace delver {

namespace {

using namespace ServiceValues;

namespace AckTag {
// Tags of the acknowledgement: [0] is the constructed list of all summaries, and [1] is the
// more-events flag after it.
inline constexpr std::uint8_t summaries = 0;
inline constexpr std::uint8_t moreEvents = 1;
}  // namespace AckTag

// Context tags of one event summary, in their order on the wire.
namespace SummaryTag {
inline constexpr std::uint8_t object = 0;
inline constexpr std::uint8_t eventState = 1;
inline constexpr std::uint8_t acknowledged = 2;
inline constexpr std::uint8_t timestamps = 3;
inline constexpr std::uint8_t notifyType = 4;
inline constexpr std::uint8_t eventEnable = 5;
inline constexpr std::uint8_t priorities = 6;
// Each summary is exactly this many values in the flat [0] list, and decodeGetEventInformationAck
// slices the list by it.
inline constexpr std::size_t fieldCount = 7;
}  // namespace SummaryTag

// The choices of a BACnetTimeStamp.
namespace StampTag {
inline constexpr std::uint8_t time = 0;
inline constexpr std::uint8_t sequenceNumber = 1;
inline constexpr std::uint8_t dateTime = 2;
}  // namespace StampTag

// Without a year the stamp says nothing; otherwise the date reads as everywhere else, with
// unspecified month and day as asterisks.
std::string dateTimeText(const BACnetDate& date, const BACnetTime& time) {
    // A date-time whose year is unspecified gives empty text, the same result as a missing stamp.
    if (date.year == BACnetDate::unspecified) {
        return {};
    }
    return date.description() + " " + time.description();
}

std::string timestampText(const BACnetValue& stamp) {
    // The choices are tried as date-time, then time, then sequence number; a stamp that matches
    // none of them gives empty text. A date-time must hold exactly a date followed by a time.
    if (const auto* dateTime = constructedList(stamp, StampTag::dateTime)) {
        if (dateTime->size() == 2 && (*dateTime)[0].as<BACnetDate>() &&
            (*dateTime)[1].as<BACnetTime>()) {
            return dateTimeText(*(*dateTime)[0].as<BACnetDate>(), *(*dateTime)[1].as<BACnetTime>());
        }
        return {};
    }
    if (const Bytes* time = contextData(stamp, StampTag::time)) {
        // A time must be exactly four octets, which go in order into BACnetTime; an unspecified
        // first octet makes it empty.
        if (time->size() != 4 || (*time)[0] == BACnetTime::unspecified) {
            return {};
        }
        return BACnetTime{(*time)[0], (*time)[1], (*time)[2], (*time)[3]}.description();
    }
    if (const auto sequence = contextWideUnsigned(stamp, StampTag::sequenceNumber)) {
        // Sequence number 0 counts as no stamp, so the 0s written by encodeGetEventInformationAck
        // read back as empty text; 17 reads back as "#17".
        if (*sequence == 0) {
            return {};
        }
        std::string text = "#";
        text += std::to_string(*sequence);
        return text;
    }
    return {};
}

// This overload returns a copy of the optional's value and throws malformed when it is empty.
template <typename T>
T required(std::optional<T> field) {
    if (!field) {
        throw BACnetDecodingError::malformed();
    }
    return *field;
}

// This overload returns a reference into the pointed-to value, so it stays valid only while the
// caller's value list lives.
template <typename T>
const T& required(const T* field) {
    if (!field) {
        throw BACnetDecodingError::malformed();
    }
    return *field;
}

// The fixed extent of the span makes the count of seven a compile-time rule. The fields must come
// in SummaryTag order. Event state and notify type are read as wide unsigned numbers and narrowed
// with low32.
EventSummary summaryOf(std::span<const BACnetValue, SummaryTag::fieldCount> fields) {
    EventSummary summary;
    summary.object = required(contextObjectID(fields[0], SummaryTag::object));
    summary.eventState = low32(required(contextWideUnsigned(fields[1], SummaryTag::eventState)));
    summary.acknowledged =
        required(BitString::decode(required(contextData(fields[2], SummaryTag::acknowledged))));
    const auto& stamps = required(constructedList(fields[3], SummaryTag::timestamps));
    summary.timestamps.reserve(stamps.size());
    for (const auto& stamp : stamps) {
        summary.timestamps.push_back(timestampText(stamp));
    }
    summary.notifyType = low32(required(contextWideUnsigned(fields[4], SummaryTag::notifyType)));
    // Event enable and priorities must be present with the right shape, but their contents are not
    // kept.
    required(contextData(fields[5], SummaryTag::eventEnable));
    required(constructedList(fields[6], SummaryTag::priorities));
    return summary;
}

}  // namespace

// The result is true when any acknowledged bit is false; an empty bit string gives false.
bool EventSummary::needsAcknowledgement() const {
    return std::find(acknowledged.bits.begin(), acknowledged.bits.end(), false) !=
           acknowledged.bits.end();
}

namespace ServiceCodec {

Bytes encodeGetEventInformation(std::optional<ObjectID> lastReceived) {
    BACnetEncoder encoder;
    encodeGetEventInformation(encoder, lastReceived);
    return std::move(encoder).bytes();
}

void encodeGetEventInformation(BACnetEncoder& into, std::optional<ObjectID> lastReceived) {
    // The first request carries no bytes, and a follow-up carries the last object received at [0].
    if (lastReceived) {
        into.appendContextObjectID(0, *lastReceived);
    }
}

EventInformation decodeGetEventInformationAck(ByteView bytes) {
    const auto values = BACnetDecoder::values(bytes);
    // No values at all is malformed, while an empty [0] list gives zero summaries.
    if (values.empty()) {
        throw BACnetDecodingError::malformed();
    }
    const auto& list = required(constructedList(values[0], AckTag::summaries));
    // For example, 14 values give two summaries, and 15 values are malformed.
    if (list.size() % SummaryTag::fieldCount != 0) {
        throw BACnetDecodingError::malformed();
    }
    EventInformation information;
    information.summaries.reserve(list.size() / SummaryTag::fieldCount);
    for (std::size_t i = 0; i < list.size(); i += SummaryTag::fieldCount) {
        information.summaries.push_back(
            summaryOf(std::span(list).subspan(i).first<SummaryTag::fieldCount>()));
    }
    // The flag is searched from the second value on, and the first context [1] wins. Without one,
    // moreEvents stays false. It is true when its first octet is nonzero, and empty data counts as
    // false.
    for (std::size_t i = 1; i < values.size(); ++i) {
        if (const Bytes* more = contextData(values[i], AckTag::moreEvents)) {
            information.moreEvents = !more->empty() && (*more)[0] != 0;
            break;
        }
    }
    return information;
}

// Each summary is written as seven flat values. Every time stamp becomes sequence number 0. Event
// enable is always three set bits and priorities are always three 3s, whatever the summary holds.
Bytes encodeGetEventInformationAck(std::span<const EventSummary> summaries, bool moreEvents) {
    BACnetEncoder encoder;
    encoder.appendOpening(AckTag::summaries);
    for (const auto& summary : summaries) {
        encoder.appendContextObjectID(SummaryTag::object, summary.object);
        encoder.appendContextUnsigned(SummaryTag::eventState, summary.eventState);
        encoder.appendContextBytes(SummaryTag::acknowledged, summary.acknowledged.encode());
        encoder.appendOpening(SummaryTag::timestamps);
        for (std::size_t i = 0; i < summary.timestamps.size(); ++i) {
            encoder.appendContextUnsigned(StampTag::sequenceNumber, 0);
        }
        encoder.appendClosing(SummaryTag::timestamps);
        encoder.appendContextUnsigned(SummaryTag::notifyType, summary.notifyType);
        encoder.appendContextBytes(SummaryTag::eventEnable, BitString{{true, true, true}}.encode());
        encoder.appendOpening(SummaryTag::priorities);
        for (int i = 0; i < 3; ++i) {
            encoder.append(BACnetValue::unsignedInteger(3));
        }
        encoder.appendClosing(SummaryTag::priorities);
    }
    encoder.appendClosing(AckTag::summaries);
    // The flag is written as a single octet, which is the first octet the decoder tests.
    const std::uint8_t more = moreEvents ? 1 : 0;
    encoder.appendContextBytes(AckTag::moreEvents, ByteView(&more, 1));
    return std::move(encoder).bytes();
}

}  // namespace ServiceCodec

}  // namespace delver
