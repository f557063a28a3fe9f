/*
 * Turns one decoded APDU into a FrameDescription by visiting its variant with APDUText, which has
 * one overload per PDU type that picks the kind and builds the text. Confirmed requests and
 * complex acks start with the service name and invoke id, then add either a segment number or the
 * detail from the step that requestDetail or ackDetail hands back. The local detail helper catches
 * a decoding error, so an undecodable body leaves only the name and id. Unconfirmed requests go to
 * unconfirmedText. The text is still raw here, because escaping happens only in describe.
 */
#include <string>
#include <variant>

#include "protocol/BACnetNames.h"
#include "protocol/DecodingError.h"
#include "protocol/FrameDescription.h"
#include "protocol/FrameDescriptionSteps.h"
#include "protocol/ServiceChoice.h"

namespace delver {

namespace {

using Kind = FrameDescription::Kind;

std::string number(unsigned value) {
    return std::to_string(value);
}

// "ReadProperty #5"
std::string nameAndID(std::uint8_t service, std::uint8_t invokeID) {
    return BACnetNames::confirmedServiceName(service) + " #" + number(invokeID);
}

// The detail of a confirmed service's data by the step `stepOf` gives it; empty for a service
// without one (or without a name) and for data that does not decode.
std::string detail(std::uint8_t service, ByteView data,
                   FrameDescriptionSteps::DetailText (*stepOf)(ConfirmedService)) {
    // A raw service number that names no ConfirmedService gets no step, so only the name and id
    // show.
    const auto named = confirmedServiceFromRaw(service);
    const FrameDescriptionSteps::DetailText step = named ? stepOf(*named) : nullptr;
    if (step == nullptr) {
        return {};
    }
    // Only BACnetDecodingError is caught here; any other exception passes out to the caller.
    try {
        return step(data);
    } catch (const BACnetDecodingError&) {
        return {};
    }
}

struct APDUText {
    FrameDescription operator()(const APDU::ConfirmedRequest& pdu) const {
        std::string text = nameAndID(pdu.service, pdu.invokeID);
        // A segment carries only one piece of the service data, so no detail is decoded from it
        // and only the sequence shows, as in "ReadProperty #5 segment 2".
        if (pdu.segment) {
            text += " segment " + number(pdu.segment->sequence);
        } else {
            text += detail(pdu.service, pdu.data, FrameDescriptionSteps::requestDetail);
        }
        return {Kind::request, std::move(text)};
    }
    FrameDescription operator()(const APDU::UnconfirmedRequest& pdu) const {
        // I-Am is coloured as a response and every other unconfirmed service as a request.
        const Kind kind =
            pdu.service == rawValue(UnconfirmedService::iAm) ? Kind::response : Kind::request;
        return {kind, FrameDescriptionSteps::unconfirmedText(pdu.service, pdu.data)};
    }
    FrameDescription operator()(const APDU::SimpleACK& pdu) const {
        return {Kind::response, nameAndID(pdu.service, pdu.invokeID) + " OK"};
    }
    FrameDescription operator()(const APDU::ComplexACK& pdu) const {
        std::string text = nameAndID(pdu.service, pdu.invokeID) + " ack";
        if (pdu.segment) {
            text += " segment " + number(pdu.segment->sequence);
            // Only the final segment is marked, which is when the more-follows flag is clear.
            if (!pdu.segment->moreFollows) {
                text += " (last)";
            }
        } else {
            text += detail(pdu.service, pdu.data, FrameDescriptionSteps::ackDetail);
        }
        return {Kind::response, std::move(text)};
    }
    FrameDescription operator()(const APDU::SegmentACK& pdu) const {
        std::string text = "SegmentACK #" + number(pdu.invokeID) + " ";
        if (pdu.negative) {
            text += "NAK ";
        }
        text += "sequence " + number(pdu.sequence) + ", window " + number(pdu.window);
        // A negative segment ack counts as a problem, and a positive one is neither a request nor
        // a response.
        return {pdu.negative ? Kind::problem : Kind::other, std::move(text)};
    }
    FrameDescription operator()(const APDU::Error& pdu) const {
        return {Kind::problem, nameAndID(pdu.service, pdu.invokeID) +
                                   " error: " + BACnetNames::errorClassName(pdu.errorClass) + ", " +
                                   BACnetNames::errorCodeName(pdu.errorCode)};
    }
    FrameDescription operator()(const APDU::Reject& pdu) const {
        return {Kind::problem, "Reject #" + number(pdu.invokeID) + ": " +
                                   BACnetNames::rejectReasonName(pdu.reason)};
    }
    FrameDescription operator()(const APDU::Abort& pdu) const {
        return {Kind::problem,
                "Abort #" + number(pdu.invokeID) + ": " + BACnetNames::abortReasonName(pdu.reason)};
    }
};

}  // namespace

// std::visit dispatches on the active alternative, so every alternative of the storage needs an
// overload in APDUText for this to compile.
FrameDescription FrameDescriptionSteps::apduText(const APDU& apdu) {
    return std::visit(APDUText{}, apdu.storage());
}

}  // namespace delver
