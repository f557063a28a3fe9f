#pragma once

#include <cstdint>
#include <optional>
#include <variant>

#include "protocol/APDU.h"
#include "protocol/Bytes.h"
#include "protocol/COVNotification.h"
#include "protocol/IAm.h"
#include "protocol/IPEndpoint.h"
#include "protocol/NetworkAddress.h"

namespace delver {

// What a received datagram asks of the engine, read from the datagram alone. Whether an answer
// belongs to one of the engine's requests, and whether a notification is acknowledged, depend on
// the engine's state and are decided there.
struct IncomingMessage {
    // An I-Am: a device to report.
    struct Announcement {
        IAm iAm;
    };
    // A change-of-value notification; a confirmed one carries the invoke id its SimpleACK needs.
    struct Notification {
        COVNotification notification;
        std::optional<std::uint8_t> confirmedInvokeID;
    };
    // A SimpleACK, ComplexACK, Error, Reject or Abort for the request under `invokeID`.
    struct Answer {
        std::uint8_t invokeID = 0;
        APDU apdu;
    };
    using Content = std::variant<Announcement, Notification, Answer>;

    // Who sent the NPDU: the original source of a Forwarded-NPDU, else the UDP sender.
    IPEndpoint source;
    // The NPDU's source network (SNET, SADR) when a router put one in.
    std::optional<NetworkAddress> sourceNetwork;
    Content content;

    // Nothing for whatever the engine leaves alone after logging its frame: a datagram that
    // IncomingDatagram::parse does not take up, an I-Am or notification that does not decode,
    // another unconfirmed service, a confirmed request other than an unsegmented
    // ConfirmedCOVNotification, or a SegmentACK. Never throws a decoding error.
    static std::optional<IncomingMessage> read(ByteView datagram, IPEndpoint sender);
};

}  // namespace delver
