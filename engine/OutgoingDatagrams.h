#pragma once

#include <cstdint>
#include <optional>

#include "engine/DeviceAddress.h"
#include "protocol/Bytes.h"
#include "protocol/NetworkAddress.h"

// The whole datagrams (BVLL, NPDU, APDU) that the engine sends.
namespace delver::OutgoingDatagrams {

// A confirmed request as every send of it goes out: unsegmented, segmented answers accepted,
// up to 1476 bytes per segment and more than 64 segments; NPDU expecting a reply and addressed to
// the device's remote network, if any; BVLL Original-Unicast-NPDU.
Bytes confirmedRequest(const DeviceAddress& device, std::uint8_t invokeID, std::uint8_t service,
                       ByteView data);

// The client's SegmentACK of a segmented answer, `window` as the actual window size.
Bytes segmentACK(const DeviceAddress& device, std::uint8_t invokeID, std::uint8_t sequence,
                 std::uint8_t window, bool negative);

// The SimpleACK of a ConfirmedCOVNotification, back to where it came from.
Bytes notificationACK(const std::optional<NetworkAddress>& sourceNetwork, std::uint8_t invokeID);

// A Who-Is to the global broadcast network, as Original-Broadcast-NPDU or, directed at one
// endpoint, as Original-Unicast-NPDU.
Bytes whoIs(ByteView serviceData, bool broadcast);

}  // namespace delver::OutgoingDatagrams
