// Building a frame's log lines and counting it, from the datagram's bytes alone.
#include "app/FrameLogLine.h"

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <limits>

#include "app/PasswordBytes.h"
#include "protocol/APDU.h"
#include "protocol/BVLL.h"
#include "protocol/DecodingError.h"
#include "protocol/NPDU.h"

namespace delver {

LogSegment::Kind frameSegmentKind(FrameDescription::Kind kind, bool outgoing) {
    using Kind = LogSegment::Kind;
    switch (kind) {
        case FrameDescription::Kind::request:
            return outgoing ? Kind::request : Kind::text;
        case FrameDescription::Kind::problem:
            return outgoing ? Kind::error : Kind::warning;
        // A received response and any other frame both fall through to the shared return: the
        // answer colour when received, the request colour when sent.
        case FrameDescription::Kind::response:
        case FrameDescription::Kind::other:
            break;
    }
    return outgoing ? Kind::request : Kind::response;
}

namespace {

// Rounds toward negative infinity where C++ division truncates toward zero: floorDivide(-1,
// 60'000) gives 0 first, 0 * 60'000 > -1, so it returns -1. Moments before 1970 thus land in the
// right minute and day. Both callers pass positive divisors.
std::int64_t floorDivide(std::int64_t value, std::int64_t divisor) {
    const std::int64_t quotient = value / divisor;
    return quotient * divisor > value ? quotient - 1 : quotient;
}

// The local zone's offset from UTC at a moment, in milliseconds. Asking the system costs a
// re-read of the zone file by the C library; a log line arrives every few microseconds, the
// offset changes at most a few times a year and always at a whole minute, so it is asked once
// per minute of log time (which also follows a change of the system's zone within a minute).
std::int64_t zoneOffsetMilliseconds(std::int64_t milliseconds) {
    struct Known {
        std::int64_t minute = std::numeric_limits<std::int64_t>::min();
        std::int64_t offset = 0;
    };
    // Each thread keeps its own cache, so no locking is needed; the minimum as the starting minute
    // makes the first call on a thread always ask.
    thread_local Known known;
    const std::int64_t minute = floorDivide(milliseconds, 60'000);
    if (minute != known.minute) {
        // Asked at the minute's start: the offset cannot change inside a minute, so that offset
        // holds for every millisecond of it.
        const QDateTime local = QDateTime::fromMSecsSinceEpoch(minute * 60'000, Qt::LocalTime);
        // offsetFromUtc is in seconds; times 1000 gives milliseconds to add to the UTC count.
        known.offset = static_cast<std::int64_t>(local.offsetFromUtc()) * 1000;
        known.minute = minute;
    }
    return known.offset;
}

}  // namespace

std::string timestampText(std::chrono::system_clock::time_point date) {
    const auto milliseconds =
        std::chrono::floor<std::chrono::milliseconds>(date.time_since_epoch()).count();
    const std::int64_t local = milliseconds + zoneOffsetMilliseconds(milliseconds);
    // Floor division keeps the time of day in [0, 86'400'000) even for a negative local count:
    // local = -1 gives floorDivide = -1, ofDay = 86'399'999, shown as 23:59:59.999.
    const std::int64_t ofDay = local - floorDivide(local, 86'400'000) * 86'400'000;
    const auto hours = static_cast<int>(ofDay / 3'600'000);
    const auto minutes = static_cast<int>(ofDay / 60'000 % 60);
    const auto seconds = static_cast<int>(ofDay / 1000 % 60);
    const auto fraction = static_cast<int>(ofDay % 1000);
    // ASCII digits whatever the user's locale.
    std::string text = "00:00:00.000  ";
    // Writes `value` right to left into the template's zero digits, so leading zeros stay: a
    // fraction of 7 written at 9 with 3 digits gives "007". Every value fits its digits, since the
    // time of day is under one day.
    const auto put = [&text](std::size_t at, int value, int digits) {
        for (int k = digits - 1; k >= 0; --k) {
            text[at + static_cast<std::size_t>(k)] = static_cast<char>('0' + value % 10);
            value /= 10;
        }
    };
    put(0, hours, 2);
    put(3, minutes, 2);
    put(6, seconds, 2);
    put(9, fraction, 3);
    return text;
}

LogLine frameLine(const std::optional<LogSegment>& timestamp, bool outgoing,
                  const IPEndpoint& endpoint, const FrameDescription& description) {
    const LogSegment::Kind kind = frameSegmentKind(description.kind, outgoing);
    LogLine line;
    // At most four segments: time stamp, arrow, endpoint column and description.
    line.reserve(4);
    if (timestamp) {
        line.push_back(*timestamp);
    }
    line.push_back({kind, outgoing ? "\u2192 " : "\u2190 "});
    std::string column = endpoint.description();
    // A longer endpoint text is kept whole and only pushes the description to the right.
    if (column.size() < endpointColumnWidth) {
        column.append(endpointColumnWidth - column.size(), ' ');
    }
    column += ' ';
    line.push_back({LogSegment::Kind::meta, std::move(column)});
    line.push_back({kind, description.text});
    return line;
}

LogLine rawBytesLine(ByteView datagram, bool withTimestamps) {
    static constexpr char digits[] = "0123456789ABCDEF";
    // 16 blanks are the 14 characters of the time stamp ("00:00:00.000  ") plus the arrow and its
    // blank; without time stamps only those 2.
    std::string text(withTimestamps ? 16 : 2, ' ');
    text.reserve(text.size() + datagram.size() * 3);
    // A password's bytes show as "**", never in hex.
    const std::vector<ByteRange> secret = passwordByteRanges(datagram);
    for (std::size_t index = 0; index < datagram.size(); ++index) {
        if (index > 0) {
            text += ' ';
        }
        // With no password in the datagram the range lookup is skipped for every byte.
        if (!secret.empty() && isInside(secret, index)) {
            text += "**";
            continue;
        }
        // High nibble, then low: a byte 0x3F gives "3F".
        text += digits[datagram[index] >> 4];
        text += digits[datagram[index] & 0x0F];
    }
    return {{LogSegment::Kind::meta, std::move(text)}};
}

namespace {

// Only these four BVLL functions are treated as carrying an NPDU; every other function counts
// nothing.
bool isCountedFunction(std::uint8_t function) {
    const auto named = BVLL::functionFromRaw(function);
    return named == BVLL::Function::forwardedNPDU ||
           named == BVLL::Function::distributeBroadcastToNetwork ||
           named == BVLL::Function::originalUnicastNPDU ||
           named == BVLL::Function::originalBroadcastNPDU;
}

std::optional<APDU> carriedAPDU(ByteView datagram) {
    try {
        const BVLL bvll = BVLL::decode(datagram);
        if (!isCountedFunction(bvll.function)) {
            return std::nullopt;
        }
        const NPDU npdu = NPDU::decode(bvll.payload);
        // A network-layer message carries no APDU.
        if (npdu.networkMessageType) {
            return std::nullopt;
        }
        return APDU::decode(npdu.apdu);
    } catch (const BACnetDecodingError&) {
        return std::nullopt;
    }
}

}  // namespace

DelverStatistics frameCounts(ByteView datagram, bool outgoing) {
    DelverStatistics counts;
    const std::optional<APDU> apdu = carriedAPDU(datagram);
    if (!apdu) {
        return counts;
    }
    // Every counter starts at zero and each case sets at most one of them, so one datagram adds at
    // most 1 to one counter.
    switch (apdu->kind()) {
        case APDU::Kind::confirmedRequest:
            counts.requests = outgoing ? 1 : 0;
            break;
        case APDU::Kind::simpleACK:
            counts.responses = outgoing ? 0 : 1;
            break;
        case APDU::Kind::complexACK: {
            const auto& segment = apdu->as<APDU::ComplexACK>()->segment;
            // An unsegmented ComplexACK (no segment) counts at once; a segmented answer counts
            // once, at its last segment.
            const bool moreFollow = segment && segment->moreFollows;
            counts.responses = !outgoing && !moreFollow ? 1 : 0;
            break;
        }
        case APDU::Kind::error:
        case APDU::Kind::reject:
        case APDU::Kind::abort:
            counts.errors = outgoing ? 0 : 1;
            break;
        case APDU::Kind::unconfirmedRequest:
        case APDU::Kind::segmentACK:
            break;
    }
    return counts;
}

}  // namespace delver
