/*
 * Picks and runs the text step for the complex acknowledgements that get a detail: a ReadProperty
 * value, counts of objects and properties, or counts of trend records or event summaries with a
 * more-follow note. Each step decodes the ack data and lets BACnetDecodingError escape, and
 * apduText's caller turns that into an empty detail.
 */
#include <string>

#include "protocol/FrameDescription.h"
#include "protocol/FrameDescriptionSteps.h"
#include "protocol/LogRange.h"
#include "protocol/OneLineText.h"
#include "protocol/ServiceChoice.h"
#include "protocol/ServiceCodecEvents.h"
#include "protocol/ServiceCodecProperty.h"
#include "protocol/ServiceCodecPropertyMultiple.h"
#include "protocol/ValueFormatter.h"

namespace delver {

namespace {

std::string readPropertyAckText(ByteView data) {
    const auto ack = ServiceCodec::decodeReadPropertyAck(data);
    const std::string value =
        ValueFormatter::listText(ack.values, ack.reference.property, ack.object.type());
    // Only the value is cut to valueTextLimit, so the reference in front of it always shows whole.
    // Escaping still waits for describe.
    return FrameDescriptionSteps::referenceText(ack.object, ack.reference) + " = " +
           OneLineText::shortened(value, FrameDescription::valueTextLimit);
}

std::string readPropertyMultipleAckText(ByteView data) {
    const auto results = ServiceCodec::decodeReadPropertyMultipleAck(data);
    // Sums the property results of all objects. For example, two objects with 2 and 1 results give
    // " 2 objects, 3 properties".
    std::size_t properties = 0;
    for (const auto& result : results) {
        properties += result.results.size();
    }
    return FrameDescriptionSteps::objectsAndProperties(results.size(), properties);
}

std::string moreFollow(bool more) {
    return more ? ", more follow" : "";
}

std::string readRangeAckText(ByteView data) {
    const auto range = LogRange::decode(data);
    // The leading space separates the detail from " ack", as in " 12 records, more follow".
    std::string text = " ";
    text += std::to_string(range.records.size());
    text += " records";
    text += moreFollow(range.moreItems);
    return text;
}

std::string eventInformationAckText(ByteView data) {
    const auto information = ServiceCodec::decodeGetEventInformationAck(data);
    std::string text = " ";
    text += std::to_string(information.summaries.size());
    text += " events";
    text += moreFollow(information.moreEvents);
    return text;
}

}  // namespace

// Services not listed get null, so their ack shows only the name, the id and " ack".
FrameDescriptionSteps::DetailText FrameDescriptionSteps::ackDetail(ConfirmedService service) {
    switch (service) {
        case ConfirmedService::readProperty:
            return readPropertyAckText;
        case ConfirmedService::readPropertyMultiple:
            return readPropertyMultipleAckText;
        case ConfirmedService::readRange:
            return readRangeAckText;
        case ConfirmedService::getEventInformation:
            return eventInformationAckText;
        default:
            return nullptr;
    }
}

}  // namespace delver
