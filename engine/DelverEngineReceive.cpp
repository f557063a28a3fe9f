// The receive path: what the engine does with each datagram its links hand over.

#include "engine/DelverEngine.h"
#include "engine/EngineInternals.h"
#include "engine/IncomingMessage.h"
#include "engine/OutgoingDatagrams.h"
#include "link/UDPLink.h"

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
    auto message = IncomingMessage::read(bytes, sender);
    post(Frame{false, sender, std::move(bytes), std::chrono::system_clock::now()});
    if (message) {
        dispatch(std::move(*message), viaListener);
    }
}

void DelverEngine::dispatch(IncomingMessage message, bool viaListener) {
    const IPEndpoint source = message.source;
    const auto& sourceNetwork = message.sourceNetwork;
    if (auto* announcement = std::get_if<IncomingMessage::Announcement>(&message.content)) {
        const IAm& iAm = announcement->iAm;
        post(DiscoveredDevice{iAm.device.instance(),
                              DeviceAddress{localSource(source), sourceNetwork}, iAm.maxAPDU,
                              iAm.segmentation, iAm.vendorID});
    } else if (auto* notification = std::get_if<IncomingMessage::Notification>(&message.content)) {
        // What the shared listener hears was sent to the program that holds the port; that
        // program answers it. Acknowledging it too would answer a request twice.
        if (notification->confirmedInvokeID && !viaListener) {
            acknowledgeNotification(*notification->confirmedInvokeID, source, sourceNetwork);
        }
        post(ChangeOfValue{std::move(notification->notification),
                           DeviceAddress{source, sourceNetwork}});
    } else if (const auto* answer = std::get_if<IncomingMessage::Answer>(&message.content)) {
        match(*answer, source);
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
