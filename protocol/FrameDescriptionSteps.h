// The steps of FrameDescription::describe: raw text, escaped only by describe itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "protocol/APDU.h"
#include "protocol/Bytes.h"
#include "protocol/FrameDescription.h"
#include "protocol/ObjectID.h"
#include "protocol/PropertyReference.h"
#include "protocol/ServiceChoice.h"

// Each step turns one part of a datagram into text that may still hold any character a device
// put into it. They are for the frame description's own files only: the one way to a text that
// leaves the protocol layer is FrameDescription::describe, which escapes the whole line once.
namespace delver::FrameDescriptionSteps {

// A frame whose BVLC function carries no NPDU.
std::string bvlcText(std::uint8_t function, ByteView payload);
FrameDescription apduText(const APDU& apdu);
// Turns a confirmed service's data into its detail; throws BACnetDecodingError for data that
// does not decode.
using DetailText = std::string (*)(ByteView data);
// The step that tells what a confirmed request asks for, and what a complex acknowledgement
// holds; null for a service without a detail. apduText calls them, and adds nothing for data
// that does not decode.
DetailText requestDetail(ConfirmedService service);
DetailText ackDetail(ConfirmedService service);
// " 2 objects, 3 properties"
std::string objectsAndProperties(std::size_t objects, std::size_t properties);
// The service's name and what an unconfirmed request carries.
std::string unconfirmedText(std::uint8_t service, ByteView data);
// The monitored object and its changed values, from a notification's data; empty when it does
// not decode.
std::string covText(ByteView data);
// " AI 3 present-value", with "[index]" when there is one.
std::string referenceText(ObjectID object, const PropertyReference& reference);

}  // namespace delver::FrameDescriptionSteps
