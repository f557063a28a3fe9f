// What the engine reports to its owner: the events its hook receives. No Asio, so that the
// owner's public face need not see the engine's machinery.
#pragma once

#include <chrono>
#include <cstdint>
#include <variant>

#include "engine/DeviceAddress.h"
#include "engine/DiscoveredDevice.h"
#include "protocol/Bytes.h"
#include "protocol/COVNotification.h"
#include "protocol/IPEndpoint.h"

namespace delver {

// One datagram sent or received, BVLL header included. `endpoint` is the destination of a sent
// one and the UDP sender of a received one (the forwarder, for a forwarded NPDU).
struct EngineFrame {
    bool outgoing = false;
    IPEndpoint endpoint;
    Bytes bytes;
    std::chrono::system_clock::time_point date;
};

// A change-of-value notification and the device that sent it.
struct EngineChangeOfValue {
    COVNotification notification;
    DeviceAddress from;
};

// Events that were not delivered because the callback executor fell behind: once
// EngineLimits::callbackBacklog items wait there, frames and changes of value are counted instead
// of queued until the executor has caught up with everything queued, and devices found beyond
// EngineLimits::deviceBacklog waiting are counted likewise. Delivered once for each such stretch,
// right after the last item that was queued, before anything queued after it. Request completions
// are never dropped.
struct EngineDroppedEvents {
    std::uint64_t frames = 0;
    std::uint64_t changesOfValue = 0;
    std::uint64_t devices = 0;
    friend bool operator==(const EngineDroppedEvents&, const EngineDroppedEvents&) = default;
};

// One event, in the order the engine posted it.
using EngineEvent =
    std::variant<EngineFrame, DiscoveredDevice, EngineChangeOfValue, EngineDroppedEvents>;

}  // namespace delver
