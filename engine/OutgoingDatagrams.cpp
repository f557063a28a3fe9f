/*
 * Builds the complete BACnet/IP datagrams the engine sends: confirmed requests come from
 * RequestDatagram, while SegmentACKs, notification SimpleACKs and Who-Is go through wrap, which
 * appends BVLL header, NPDU header and APDU to one buffer.
 */
#include "engine/OutgoingDatagrams.h"

#include "engine/RequestDatagram.h"
#include "protocol/APDU.h"
#include "protocol/BVLL.h"
#include "protocol/NPDU.h"
#include "protocol/ServiceChoice.h"

namespace delver::OutgoingDatagrams {

namespace {

// The three layers in one buffer, each written in place.
Bytes wrap(const APDU& apdu, const std::optional<NetworkAddress>& destination, bool expectingReply,
           BVLL::Function function = BVLL::Function::originalUnicastNPDU) {
    Bytes datagram;
    // Only a starting capacity; the buffer grows for longer APDUs.
    datagram.reserve(16);
    BVLL::appendHeader(datagram, static_cast<std::uint8_t>(function));
    NPDU::appendHeader(datagram, destination, expectingReply);
    apdu.appendTo(datagram);
    // The BVLL length covers the whole datagram, so it can be written only after the NPDU and APDU
    // have been appended.
    BVLL::setLength(datagram, 0);
    return datagram;
}

}  // namespace

Bytes confirmedRequest(const DeviceAddress& device, std::uint8_t invokeID, std::uint8_t service,
                       ByteView data) {
    // The raw service byte is cast back to ConfirmedService; the invoke id is written into the
    // finished bytes afterwards.
    auto request = RequestDatagram::of(device, static_cast<ConfirmedService>(service), data);
    request.setInvokeID(invokeID);
    return std::move(request.bytes);
}

Bytes segmentACK(const DeviceAddress& device, std::uint8_t invokeID, std::uint8_t sequence,
                 std::uint8_t window, bool negative) {
    const APDU::SegmentACK ack{invokeID, sequence, window, negative, false};
    // Addressed to the device's remote network when it has one, and no reply is expected.
    return wrap(APDU(ack), device.network, false);
}

Bytes notificationACK(const std::optional<NetworkAddress>& sourceNetwork, std::uint8_t invokeID) {
    const APDU::SimpleACK ack{invokeID, rawValue(ConfirmedService::confirmedCOVNotification)};
    // Sent back to the notification's source network when it came through a router, otherwise with
    // no destination network.
    return wrap(APDU(ack), sourceNetwork, false);
}

Bytes whoIs(ByteView serviceData, bool broadcast) {
    // The service data is copied into the APDU, so `serviceData` need not outlive the call.
    const APDU::UnconfirmedRequest request{rawValue(UnconfirmedService::whoIs),
                                           Bytes(serviceData.begin(), serviceData.end())};
    return wrap(
        APDU(request), NetworkAddress::globalBroadcast, false,
        broadcast ? BVLL::Function::originalBroadcastNPDU : BVLL::Function::originalUnicastNPDU);
}

}  // namespace delver::OutgoingDatagrams
