#pragma once

#include <optional>
#include <span>
#include <vector>

#include "protocol/BACnetEncoder.h"
#include "protocol/Bytes.h"
#include "protocol/EventSummary.h"
#include "protocol/ObjectID.h"

namespace delver {

// The contents of one GetEventInformation acknowledgement.
struct EventInformation {
    std::vector<EventSummary> summaries;
    // The device holds more summaries; ask again after the last object.
    bool moreEvents = false;

    friend bool operator==(const EventInformation&, const EventInformation&) = default;
};

namespace ServiceCodec {

// No bytes for the first request; the last object received for a follow-up.
Bytes encodeGetEventInformation(std::optional<ObjectID> lastReceived);
// The same bytes after those the encoder holds, as after a datagram's headers.
void encodeGetEventInformation(BACnetEncoder& into, std::optional<ObjectID> lastReceived);
// Throws BACnetDecodingError.
EventInformation decodeGetEventInformationAck(ByteView bytes);
// The acknowledgement a device would send, every time stamp as sequence number 0; for tests
// and tools.
Bytes encodeGetEventInformationAck(std::span<const EventSummary> summaries, bool moreEvents);

}  // namespace ServiceCodec

}  // namespace delver
