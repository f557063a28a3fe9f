#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "protocol/BitString.h"
#include "protocol/ObjectID.h"

namespace delver {

// One object in alarm or event from a GetEventInformation acknowledgement.
struct EventSummary {
    ObjectID object;
    std::uint32_t eventState = 0;
    // Acknowledged transitions: to-offnormal, to-fault, to-normal.
    BitString acknowledged;
    // One text per event time stamp as received; empty for a stamp without a time.
    std::vector<std::string> timestamps;
    // Alarm 0, event 1, ack-notification 2.
    std::uint32_t notifyType = 0;

    // True when a transition still waits for its acknowledgement.
    bool needsAcknowledgement() const;

    friend bool operator==(const EventSummary&, const EventSummary&) = default;
};

}  // namespace delver
