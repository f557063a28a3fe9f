// The receive path: what the engine does with each datagram its links hand over.

#include "engine/DelverEngine.h"
#include "engine/EngineInternals.h"
#include "engine/IncomingDatagram.h"
#include "engine/OutgoingDatagrams.h"
#include "link/UDPLink.h"
#include "protocol/DecodingError.h"
#include "protocol/IAm.h"

namespace delver {

namespace {

constexpr std::uint32_t loopbackAddress = 0x7F000001;

}  // namespace

void DelverEngine::receive(Bytes bytes, IPEndpoint sender, std::uint64_t generation,
                           bool viaListener) {
    // A datagram of an earlier start, or one that arrived after stop.
    if (generation != generation_ || !link_) {
        return;
    }
    // Our own broadcasts come back to us.
    if (sender.port == link_->port() && localAddresses_.contains(sender.address)) {
        return;
    }
    const auto incoming = IncomingDatagram::parse(bytes, sender);
    post(Frame{false, sender, std::move(bytes), std::chrono::system_clock::now()});
    if (incoming) {
        dispatch(incoming->apdu, incoming->source, incoming->sourceNetwork, viaListener);
    }
}

void DelverEngine::dispatch(const APDU& apdu, IPEndpoint source,
                            const std::optional<NetworkAddress>& sourceNetwork, bool viaListener) {
    switch (apdu.kind()) {
        case APDU::Kind::unconfirmedRequest: {
            const auto& request = *apdu.as<APDU::UnconfirmedRequest>();
            try {
                if (request.service == rawValue(UnconfirmedService::iAm)) {
                    const IAm iAm = IAm::decode(request.data);
                    post(DiscoveredDevice{iAm.device.instance(),
                                          DeviceAddress{localSource(source), sourceNetwork},
                                          iAm.maxAPDU, iAm.segmentation, iAm.vendorID});
                } else if (request.service == rawValue(UnconfirmedService::covNotification)) {
                    post(ChangeOfValue{COVNotification::decode(request.data),
                                       DeviceAddress{source, sourceNetwork}});
                }
            } catch (const BACnetDecodingError&) {
            }
            return;
        }
        case APDU::Kind::confirmedRequest: {
            const auto& request = *apdu.as<APDU::ConfirmedRequest>();
            if (request.segment ||
                request.service != rawValue(ConfirmedService::confirmedCOVNotification)) {
                return;
            }
            std::optional<COVNotification> notification;
            try {
                notification = COVNotification::decode(request.data);
            } catch (const BACnetDecodingError&) {
                return;
            }
            // What the shared listener hears was sent to the program that holds the port; that
            // program answers it. Acknowledging it too would answer a request twice.
            if (!viaListener) {
                acknowledgeNotification(request.invokeID, source, sourceNetwork);
            }
            post(ChangeOfValue{std::move(*notification), DeviceAddress{source, sourceNetwork}});
            return;
        }
        case APDU::Kind::simpleACK:
        case APDU::Kind::complexACK:
        case APDU::Kind::error:
        case APDU::Kind::reject:
        case APDU::Kind::abort:
            match(apdu, source);
            return;
        case APDU::Kind::segmentACK:
            return;
    }
}

void DelverEngine::acknowledgeNotification(std::uint8_t invokeID, IPEndpoint source,
                                           const std::optional<NetworkAddress>& sourceNetwork) {
    send(OutgoingDatagrams::notificationACK(sourceNetwork, invokeID), source);
}

// A device that answers from another of this machine's addresses is listed under the primary
// one, so one device on this machine shows up once.
IPEndpoint DelverEngine::localSource(IPEndpoint source) const {
    if (primaryAddress_ && source.address != loopbackAddress &&
        localAddresses_.contains(source.address)) {
        return IPEndpoint{*primaryAddress_, source.port};
    }
    return source;
}

}  // namespace delver
