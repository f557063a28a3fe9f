#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "protocol/Bytes.h"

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

    // The bytes of one datagram, starting at the BVLL header. This is the only way to a
    // description text: its steps (FrameDescriptionSteps.h) escape nothing themselves.
    static FrameDescription describe(ByteView datagram);

    friend bool operator==(const FrameDescription&, const FrameDescription&) = default;
};

}  // namespace delver
