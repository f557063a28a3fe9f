#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "protocol/APDU.h"
#include "protocol/Bytes.h"
#include "protocol/ObjectID.h"
#include "protocol/PropertyReference.h"

namespace delver {

// The communication log's line for one BACnet/IP datagram, sent or received: a kind, which
// colours the line, and one line of English text naming the layer function, the service, the
// invoke id and what the request or answer carries. It is made from the bytes alone and never
// fails; what does not decode is described as such.
//
// The text is always a single line of valid UTF-8: characters that could break or forge a log
// line are shown as escapes (see OneLineText). A device-management password is never shown.
struct FrameDescription {
    enum class Kind : std::uint8_t { request, response, problem, other };

    Kind kind = Kind::other;
    std::string text;

    // The longest value text of a ReadProperty answer shown whole; longer ones are cut to this
    // many characters and "…".
    static constexpr std::size_t valueTextLimit = 120;

    // The bytes of one datagram, starting at the BVLL header.
    static FrameDescription describe(ByteView datagram);

    // The steps of `describe`, each turning one part of the datagram into text.

    // A frame whose BVLC function carries no NPDU.
    static std::string bvlcText(std::uint8_t function, ByteView payload);
    static FrameDescription apduText(const APDU& apdu);
    // What a confirmed request asks for; empty for services without a detail or data that does
    // not decode.
    static std::string requestDetail(std::uint8_t service, ByteView data);
    // What a complex acknowledgement holds; empty as for requests.
    static std::string ackDetail(std::uint8_t service, ByteView data);
    // The service's name and what an unconfirmed request carries.
    static std::string unconfirmedText(std::uint8_t service, ByteView data);
    // The monitored object and its changed values, from a notification's data; empty when it
    // does not decode.
    static std::string covText(ByteView data);
    // " AI 3 present-value", with "[index]" when there is one.
    static std::string referenceText(ObjectID object, const PropertyReference& reference);

    friend bool operator==(const FrameDescription&, const FrameDescription&) = default;
};

}  // namespace delver
