/*
 * Holds the steps that tell what a confirmed request asks for, together with the two shared
 * formatters for a reference and for object and property counts, which the ack steps also use.
 * requestDetail maps a ConfirmedService to one of these steps or to null. Each step decodes the
 * request data with its codec and lets BACnetDecodingError escape to the caller. Every detail
 * begins with a space so it can be appended straight after the name and invoke id. A
 * device-management password is reduced to a note that one was sent.
 */
#include <optional>
#include <string>

#include "protocol/BACnetNames.h"
#include "protocol/COVSubscription.h"
#include "protocol/DeviceCommunicationControl.h"
#include "protocol/FrameDescription.h"
#include "protocol/FrameDescriptionSteps.h"
#include "protocol/ServiceChoice.h"
#include "protocol/ServiceCodecProperty.h"
#include "protocol/ServiceCodecPropertyMultiple.h"
#include "protocol/ServiceCodecTrend.h"
#include "protocol/ValueFormatter.h"

namespace delver {

namespace {

// The password itself never enters a description; only that one was sent.
const char* passwordNote(const std::optional<std::string>& password) {
    return password ? ", with password" : "";
}

std::string deviceCommunicationControlText(ByteView data) {
    const auto request = DeviceCommunicationControl::decode(data);
    // The mode's name comes first, then " for N min" only when minutes were given, then the
    // password note.
    std::string text = std::string(" ") + request.mode.name();
    if (request.minutes) {
        text += " for " + std::to_string(*request.minutes) + " min";
    }
    return text + passwordNote(request.password);
}

std::string reinitializeDeviceText(ByteView data) {
    const auto request = ReinitializeDevice::decode(data);
    return std::string(" ") + request.state.name() + passwordNote(request.password);
}

std::string subscribeCOVText(ByteView data) {
    const auto subscription = COVSubscription::decode(data);
    std::string text = " ";
    text += BACnetNames::shortText(subscription.object);
    // A cancellation stops at the object, with no lifetime.
    if (subscription.isCancellation()) {
        return text + " cancel";
    }
    text += " for ";
    // A subscription without a lifetime shows as " for 0 s".
    text += std::to_string(subscription.lifetime.value_or(0));
    text += " s";
    return text;
}

std::string readRangeText(ByteView data) {
    const auto request = ServiceCodec::decodeReadRange(data);
    std::string text = " ";
    text += BACnetNames::shortText(request.object);
    text += ' ';
    text += BACnetNames::propertyName(request.property);
    text += " from ";
    // The reference index and the count are shown as decoded, as in " from 100, 20 records".
    text += std::to_string(request.referenceIndex);
    text += ", ";
    text += std::to_string(request.count);
    text += " records";
    return text;
}

std::string readPropertyText(ByteView data) {
    const auto request = ServiceCodec::decodeReadProperty(data);
    return FrameDescriptionSteps::referenceText(request.object, request.reference);
}

std::string readPropertyMultipleText(ByteView data) {
    const auto accesses = ServiceCodec::decodeReadPropertyMultiple(data);
    // A single property of a single object is shown in full, like ReadProperty. Any other shape,
    // including an empty list (" 0 objects, 0 properties"), collapses to counts.
    if (accesses.size() == 1 && accesses.front().properties.size() == 1) {
        return FrameDescriptionSteps::referenceText(accesses.front().object,
                                                    accesses.front().properties.front());
    }
    std::size_t properties = 0;
    for (const auto& access : accesses) {
        properties += access.properties.size();
    }
    return FrameDescriptionSteps::objectsAndProperties(accesses.size(), properties);
}

std::string writePropertyText(ByteView data) {
    const auto request = ServiceCodec::decodeWriteProperty(data);
    std::string text =
        FrameDescriptionSteps::referenceText(request.object, request.reference) + " = " +
        ValueFormatter::listText(request.values, request.reference.property, request.object.type());
    // The write priority follows only when present, as in " @8".
    if (request.priority) {
        text += " @" + std::to_string(*request.priority);
    }
    return text;
}

}  // namespace

FrameDescriptionSteps::DetailText FrameDescriptionSteps::requestDetail(ConfirmedService service) {
    switch (service) {
        case ConfirmedService::confirmedCOVNotification:
            // covText is shared with the unconfirmed notification and catches its own decoding
            // errors, returning empty text.
            return covText;
        case ConfirmedService::subscribeCOV:
            return subscribeCOVText;
        case ConfirmedService::readProperty:
            return readPropertyText;
        case ConfirmedService::readPropertyMultiple:
            return readPropertyMultipleText;
        case ConfirmedService::writeProperty:
            return writePropertyText;
        case ConfirmedService::deviceCommunicationControl:
            return deviceCommunicationControlText;
        case ConfirmedService::reinitializeDevice:
            return reinitializeDeviceText;
        case ConfirmedService::readRange:
            return readRangeText;
        default:
            return nullptr;
    }
}

std::string FrameDescriptionSteps::objectsAndProperties(std::size_t objects,
                                                        std::size_t properties) {
    std::string text = " ";
    text += std::to_string(objects);
    text += " objects, ";
    text += std::to_string(properties);
    text += " properties";
    return text;
}

// Used for requests and acks alike; the bracketed index appears only when the reference has one.
std::string FrameDescriptionSteps::referenceText(ObjectID object,
                                                 const PropertyReference& reference) {
    std::string text = " ";
    text += BACnetNames::shortText(object);
    text += ' ';
    text += BACnetNames::propertyName(reference.property);
    if (reference.arrayIndex) {
        text += '[';
        text += std::to_string(*reference.arrayIndex);
        text += ']';
    }
    return text;
}

}  // namespace delver
