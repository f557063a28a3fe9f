// The steps of FrameDescription::describe: raw text, escaped only by describe itself.
#pragma once

#include <cstdint>
#include <string>

#include "protocol/APDU.h"
#include "protocol/Bytes.h"
#include "protocol/FrameDescription.h"
#include "protocol/ObjectID.h"
#include "protocol/PropertyReference.h"

// Each step turns one part of a datagram into text that may still hold any character a device
// put into it. They are for the frame description's own files only: the one way to a text that
// leaves the protocol layer is FrameDescription::describe, which escapes the whole line once.
namespace delver::FrameDescriptionSteps {

// A frame whose BVLC function carries no NPDU.
std::string bvlcText(std::uint8_t function, ByteView payload);
FrameDescription apduText(const APDU& apdu);
// What a confirmed request asks for; empty for services without a detail or data that does
// not decode.
std::string requestDetail(std::uint8_t service, ByteView data);
// What a complex acknowledgement holds; empty as for requests.
std::string ackDetail(std::uint8_t service, ByteView data);
// The service's name and what an unconfirmed request carries.
std::string unconfirmedText(std::uint8_t service, ByteView data);
// The monitored object and its changed values, from a notification's data; empty when it does
// not decode.
std::string covText(ByteView data);
// " AI 3 present-value", with "[index]" when there is one.
std::string referenceText(ObjectID object, const PropertyReference& reference);

}  // namespace delver::FrameDescriptionSteps
