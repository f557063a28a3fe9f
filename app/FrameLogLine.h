// The communication-log lines of one datagram and what it adds to the request counters.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

#include "app/ModelTypes.h"
#include "protocol/Bytes.h"
#include "protocol/FrameDescription.h"
#include "protocol/IPEndpoint.h"

namespace delver {

// The width of the endpoint column: the longest endpoint text ("255.255.255.255:65535").
inline constexpr std::size_t endpointColumnWidth = 21;

// The colour of a frame line: a sent frame is blue unless it is a problem (red); a received
// request is plain text, a received problem orange, anything else received the answer colour.
LogSegment::Kind frameSegmentKind(FrameDescription::Kind kind, bool outgoing);

// "HH:mm:ss.SSS" and two blanks, in the local time zone, whatever the user's locale.
std::string timestampText(std::chrono::system_clock::time_point date);

// The frame line: the time stamp when given, the direction arrow and a blank, the endpoint
// padded to the column width and a blank, then the description.
LogLine frameLine(const std::optional<LogSegment>& timestamp, bool outgoing,
                  const IPEndpoint& endpoint, const FrameDescription& description);

// The bytes line under a frame line: the datagram in upper-case hexadecimal pairs separated by
// blanks, indented so that it starts under the endpoint column (16 blanks with time stamps,
// 2 without). The bytes of a device-management password show as "**" (app/PasswordBytes.h).
LogLine rawBytesLine(ByteView datagram, bool withTimestamps);

// What one datagram adds to the counters: a sent confirmed request counts as a request; a
// received SimpleACK, or a received ComplexACK that is not followed by more segments, as a
// response; a received Error, Reject or Abort as an error. Anything else, and anything whose
// BVLL, NPDU or APDU does not decode or carries no APDU, counts nothing. Never counts timeouts.
DelverStatistics frameCounts(ByteView datagram, bool outgoing);

}  // namespace delver
