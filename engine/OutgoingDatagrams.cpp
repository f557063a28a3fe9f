#include "engine/OutgoingDatagrams.h"

#include "protocol/APDU.h"
#include "protocol/BVLL.h"
#include "protocol/NPDU.h"
#include "protocol/ServiceChoice.h"

namespace delver::OutgoingDatagrams {

namespace {

Bytes wrap(const APDU& apdu, std::optional<NetworkAddress> destination, bool expectingReply,
           BVLL::Function function = BVLL::Function::originalUnicastNPDU) {
    const NPDU npdu(apdu.encode(), std::move(destination), expectingReply);
    return BVLL(function, npdu.encode()).encode();
}

}  // namespace

Bytes confirmedRequest(const DeviceAddress& device, std::uint8_t invokeID, std::uint8_t service,
                       ByteView data) {
    APDU::ConfirmedRequest request;
    request.invokeID = invokeID;
    request.service = service;
    request.data.assign(data.begin(), data.end());
    return wrap(APDU(std::move(request)), device.network, true);
}

Bytes segmentACK(const DeviceAddress& device, std::uint8_t invokeID, std::uint8_t sequence,
                 std::uint8_t window, bool negative) {
    const APDU::SegmentACK ack{invokeID, sequence, window, negative, false};
    return wrap(APDU(ack), device.network, false);
}

Bytes notificationACK(const std::optional<NetworkAddress>& sourceNetwork, std::uint8_t invokeID) {
    const APDU::SimpleACK ack{invokeID, rawValue(ConfirmedService::confirmedCOVNotification)};
    return wrap(APDU(ack), sourceNetwork, false);
}

Bytes whoIs(ByteView serviceData, bool broadcast) {
    const APDU::UnconfirmedRequest request{rawValue(UnconfirmedService::whoIs),
                                           Bytes(serviceData.begin(), serviceData.end())};
    return wrap(
        APDU(request), NetworkAddress::globalBroadcast, false,
        broadcast ? BVLL::Function::originalBroadcastNPDU : BVLL::Function::originalUnicastNPDU);
}

}  // namespace delver::OutgoingDatagrams
