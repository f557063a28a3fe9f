/*
 * Describes unconfirmed requests: I-Am, Who-Is and COV notifications get a detail, and every other
 * service gets its name alone. It also builds the COV notification text that confirmed
 * notifications share. unconfirmedText starts from the service name and appends a detail only when
 * the number names an UnconfirmedService, dropping the detail if decoding throws. covText catches
 * its own decoding errors, so it returns empty text instead of throwing.
 */
#include <string>

#include "protocol/BACnetNames.h"
#include "protocol/COVNotification.h"
#include "protocol/DecodingError.h"
#include "protocol/FrameDescription.h"
#include "protocol/FrameDescriptionSteps.h"
#include "protocol/IAm.h"
#include "protocol/ServiceChoice.h"
#include "protocol/ServiceCodecDiscovery.h"
#include "protocol/ValueFormatter.h"

namespace delver {

namespace {

std::string iAmText(ByteView data) {
    const auto iAm = IAm::decode(data);
    return " device " + std::to_string(iAm.device.instance()) + ", max APDU " +
           std::to_string(iAm.maxAPDU) + ", " + BACnetNames::segmentationName(iAm.segmentation) +
           ", vendor " + std::to_string(iAm.vendorID);
}

std::string whoIsText(ByteView data) {
    const auto limits = ServiceCodec::decodeWhoIs(data);
    // When decodeWhoIs yields no limits, only the service name shows.
    if (!limits) {
        return {};
    }
    std::string text = " ";
    text += std::to_string(limits->low);
    // The limits are joined by an ellipsis character, as in " 100…200".
    text += "\u2026";
    text += std::to_string(limits->high);
    return text;
}

std::string detail(UnconfirmedService service, ByteView data) {
    switch (service) {
        case UnconfirmedService::iAm:
            return iAmText(data);
        case UnconfirmedService::covNotification:
            return FrameDescriptionSteps::covText(data);
        case UnconfirmedService::whoIs:
            return whoIsText(data);
        default:
            return {};
    }
}

}  // namespace

std::string FrameDescriptionSteps::unconfirmedText(std::uint8_t service, ByteView data) {
    std::string text = BACnetNames::unconfirmedServiceName(service);
    if (const auto named = unconfirmedServiceFromRaw(service)) {
        try {
            text += detail(*named, data);
        } catch (const BACnetDecodingError&) {
            // The name alone: nothing of the data is sure enough to show.
        }
    }
    return text;
}

std::string FrameDescriptionSteps::covText(ByteView data) {
    // It is declared before the try so that the block can assign it and the catch can return
    // early.
    COVNotification notification;
    try {
        notification = COVNotification::decode(data);
    } catch (const BACnetDecodingError&) {
        return {};
    }
    const ObjectType type = notification.object.type();
    std::string text = " ";
    text += BACnetNames::shortText(notification.object);
    text += ' ';
    // The separator starts empty and becomes ", " after the first shown result, so the list never
    // begins with a comma.
    const char* resultSeparator = "";
    for (const auto& result : notification.values) {
        const auto* values = result.values();
        // Results whose values() is null are skipped entirely, separator included.
        if (!values) {
            continue;
        }
        const PropertyID property = result.reference.property;
        text += resultSeparator;
        text += BACnetNames::propertyName(property);
        text += " = ";
        const char* valueSeparator = "";
        // The values of one property are joined with ", ", and so are the properties, so several
        // values of one property are not grouped apart from the next property.
        for (const auto& value : *values) {
            text += valueSeparator;
            text += ValueFormatter::propertyText(value, property, type);
            valueSeparator = ", ";
        }
        resultSeparator = ", ";
    }
    return text;
}

}  // namespace delver
