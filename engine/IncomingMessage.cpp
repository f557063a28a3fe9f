/*
 * Turns a received datagram into what the engine must act on: after IncomingDatagram::parse, the
 * APDU's kind and service choose an announcement, a COV notification or an answer, and everything
 * else is dropped. Decoding of I-Am and notification service data happens in contentOf, inside
 * read's try block.
 */
#include "engine/IncomingMessage.h"

#include "engine/IncomingDatagram.h"
#include "protocol/DecodingError.h"
#include "protocol/ServiceChoice.h"

namespace delver {

namespace {

std::optional<IncomingMessage::Content> contentOf(APDU apdu) {
    using Content = IncomingMessage::Content;
    switch (apdu.kind()) {
        case APDU::Kind::unconfirmedRequest: {
            const auto& request = *apdu.as<APDU::UnconfirmedRequest>();
            // Service choices are compared as raw bytes, since an unknown service number is simply
            // dropped below.
            if (request.service == rawValue(UnconfirmedService::iAm)) {
                return Content{IncomingMessage::Announcement{IAm::decode(request.data)}};
            }
            if (request.service == rawValue(UnconfirmedService::covNotification)) {
                // An unconfirmed notification gets no invoke id, as nothing is sent back for it.
                return Content{IncomingMessage::Notification{COVNotification::decode(request.data),
                                                             std::nullopt}};
            }
            return std::nullopt;
        }
        case APDU::Kind::confirmedRequest: {
            const auto& request = *apdu.as<APDU::ConfirmedRequest>();
            // Nothing else is served, and nothing is answered to what is not served.
            if (request.segment ||
                request.service != rawValue(ConfirmedService::confirmedCOVNotification)) {
                return std::nullopt;
            }
            // The invoke id is kept so the engine can send the SimpleACK this notification needs.
            return Content{IncomingMessage::Notification{COVNotification::decode(request.data),
                                                         request.invokeID}};
        }
        case APDU::Kind::simpleACK:
        case APDU::Kind::complexACK:
        case APDU::Kind::error:
        case APDU::Kind::reject:
        case APDU::Kind::abort: {
            // The visit runs over every alternative of the APDU, including ones without an
            // invokeID, so the constexpr branch gives 0 for those to make it compile; the five
            // kinds handled here all reach the first branch.
            const std::uint8_t invokeID = std::visit(
                [](const auto& pdu) -> std::uint8_t {
                    if constexpr (requires { pdu.invokeID; }) {
                        return pdu.invokeID;
                    } else {
                        return 0;
                    }
                },
                apdu.storage());
            return Content{IncomingMessage::Answer{invokeID, std::move(apdu)}};
        }
        case APDU::Kind::segmentACK:
            return std::nullopt;
    }
    // Reached only for a kind value outside the enumerated cases.
    return std::nullopt;
}

}  // namespace

std::optional<IncomingMessage> IncomingMessage::read(ByteView datagram, IPEndpoint sender) {
    auto incoming = IncomingDatagram::parse(datagram, sender);
    if (!incoming) {
        return std::nullopt;
    }
    try {
        // contentOf can throw while decoding service data, which is why it runs inside this try
        // rather than before it.
        auto content = contentOf(std::move(incoming->apdu));
        if (!content) {
            return std::nullopt;
        }
        return IncomingMessage{incoming->source, std::move(incoming->sourceNetwork),
                               std::move(*content)};
    } catch (const BACnetDecodingError&) {
        return std::nullopt;
    }
}

}  // namespace delver
