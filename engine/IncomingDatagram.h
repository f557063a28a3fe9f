#pragma once

#include <optional>

#include "protocol/APDU.h"
#include "protocol/Bytes.h"
#include "protocol/IPEndpoint.h"
#include "protocol/NetworkAddress.h"

namespace delver {

// A received datagram taken apart down to its APDU, for the engine's dispatch.
struct IncomingDatagram {
    // Who sent the NPDU: the original source of a Forwarded-NPDU, else the UDP sender.
    IPEndpoint source;
    // The NPDU's source network (SNET, SADR) when a router put one in.
    std::optional<NetworkAddress> sourceNetwork;
    APDU apdu;

    // Nothing for whatever the engine does not take up: a BVLL, NPDU or APDU that does not
    // decode, a BVLL function that carries no NPDU for us (only Forwarded-NPDU,
    // Distribute-Broadcast-To-Network and the two Original-NPDUs do), or a network-layer message.
    static std::optional<IncomingDatagram> parse(ByteView bytes, IPEndpoint sender);
};

}  // namespace delver
