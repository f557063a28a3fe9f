// A datagram's log lines and its counting, from bytes written out by the standard's rules.
#include "app/FrameLogLine.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "tests/protocol/HexBytes.h"

namespace delver {
namespace {

using Kind = LogSegment::Kind;
using test::hex;

// Every outgoing frame is drawn as a request except a problem, which is an error. Incoming frames
// keep their own kind, except that a problem becomes a warning and an incoming request becomes
// plain text.
TEST(FrameLogLineTest, SegmentKindFollowsTheDescriptionAndTheDirection) {
    struct Case {
        FrameDescription::Kind description;
        bool outgoing;
        Kind expected;
    };
    const Case cases[] = {
        {FrameDescription::Kind::request, true, Kind::request},
        {FrameDescription::Kind::request, false, Kind::text},
        {FrameDescription::Kind::response, true, Kind::request},
        {FrameDescription::Kind::response, false, Kind::response},
        {FrameDescription::Kind::problem, true, Kind::error},
        {FrameDescription::Kind::problem, false, Kind::warning},
        {FrameDescription::Kind::other, true, Kind::request},
        {FrameDescription::Kind::other, false, Kind::response},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(frameSegmentKind(c.description, c.outgoing), c.expected)
            << int(c.description) << " " << c.outgoing;
    }
}

TEST(FrameLogLineTest, FrameLineHasArrowEndpointColumnAndDescriptionInTheirKinds) {
    const LogSegment stamp{Kind::timestamp, "12:00:01.250  "};
    const FrameDescription request{FrameDescription::Kind::request, "ReadProperty #1"};
    const LogLine sent = frameLine(stamp, true, IPEndpoint{0xC0A80114, 47808}, request);
    const LogLine expectedSent{stamp,
                               {Kind::request, "\u2192 "},
                               {Kind::meta, "192.168.1.20          "},
                               {Kind::request, "ReadProperty #1"}};
    EXPECT_EQ(sent, expectedSent);

    const FrameDescription error{FrameDescription::Kind::problem, "Error #1"};
    // Without a stamp the line starts at the arrow. Port 47809 is not the standard one, so it is
    // shown after a colon.
    const LogLine received = frameLine(std::nullopt, false, IPEndpoint{0x0A000001, 47809}, error);
    const LogLine expectedReceived{{Kind::warning, "\u2190 "},
                                   {Kind::meta, "10.0.0.1:47809        "},
                                   {Kind::warning, "Error #1"}};
    EXPECT_EQ(received, expectedReceived);

    // The longest endpoint fills the column exactly and is never cut.
    const LogLine widest = frameLine(std::nullopt, false, IPEndpoint{0xFFFFFFFF, 65535}, error);
    // The widest address and port take 21 characters; with the separating blank that is 22, the
    // same width the padded endpoints get.
    EXPECT_EQ(widest[1].text, "255.255.255.255:65535 ");
    for (const IPEndpoint endpoint :
         {IPEndpoint{0x01020304, 47808}, IPEndpoint{0, 1}, IPEndpoint{0x7F000001, 40000}}) {
        EXPECT_EQ(frameLine(std::nullopt, true, endpoint, request)[1].text.size(),
                  endpointColumnWidth + 1);
    }
}

// With a timestamp the bytes are indented by 16 blanks: the 14-character stamp plus the arrow and
// its blank. Without one, only the arrow's 2 blanks are used. Hex digits come out in upper case,
// and empty bytes leave only the indent.
TEST(FrameLogLineTest, BytesLineStartsUnderTheEndpointColumn) {
    const Bytes whoIs = hex("81 0B 00 08 01 00 10 08");
    const LogLine expectedWith{{Kind::meta, std::string(16, ' ') + "81 0B 00 08 01 00 10 08"}};
    const LogLine expectedWithout{{Kind::meta, "  81 0B 00 08 01 00 10 08"}};
    EXPECT_EQ(rawBytesLine(whoIs, true), expectedWith);
    EXPECT_EQ(rawBytesLine(whoIs, false), expectedWithout);
    EXPECT_EQ(rawBytesLine(hex("00 0A FF a0"), false)[0].text, "  00 0A FF A0");
    EXPECT_EQ(rawBytesLine({}, true)[0].text, std::string(16, ' '));
    // "HH:mm:ss.SSS" and two blanks, then the arrow and its blank: the endpoint's column.
    EXPECT_EQ(std::string("12:00:01.250  ").size() + 2, 16U);
}

// The 900 microseconds are dropped, not rounded: 7.9 ms shows as ".007". The Egyptian Arabic
// default locale must not change digits or separators, and the previous default is restored
// afterwards.
TEST(FrameLogLineTest, TimestampIsLocalHoursToMillisecondsWithTwoBlanksInAnyLocale) {
    const QDateTime local(QDate(2026, 3, 7), QTime(13, 5, 9, 7), Qt::LocalTime);
    const std::chrono::system_clock::time_point date{
        std::chrono::milliseconds(local.toMSecsSinceEpoch()) + std::chrono::microseconds(900)};
    EXPECT_EQ(timestampText(date), "13:05:09.007  ");

    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    EXPECT_EQ(timestampText(date), "13:05:09.007  ");
    QLocale::setDefault(previous);

    const QDateTime midnight(QDate(2026, 12, 31), QTime(0, 0, 0, 999), Qt::LocalTime);
    EXPECT_EQ(timestampText(std::chrono::system_clock::time_point{
                  std::chrono::milliseconds(midnight.toMSecsSinceEpoch())}),
              "00:00:00.999  ");
}

// The zone of this process for one test, put back afterwards.
class ScopedZone {
  public:
    // TZ is saved only if it was set, then replaced; tzset makes the C library read the new zone
    // before the next conversion.
    explicit ScopedZone(const char* zone) {
        if (const char* before = std::getenv("TZ")) {
            before_ = before;
        }
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    // Restores the saved TZ, or removes it if there was none, so later tests see the zone they
    // started with.
    ~ScopedZone() {
        if (before_) {
            ::setenv("TZ", before_->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }
    // Copying is forbidden because a copy's destructor would restore the zone a second time.
    ScopedZone(const ScopedZone&) = delete;
    ScopedZone& operator=(const ScopedZone&) = delete;

  private:
    std::optional<std::string> before_;
};

// Builds the instant from UTC fields, so the expected local text depends only on the zone set by
// ScopedZone.
std::chrono::system_clock::time_point utc(int year, int month, int day, int hour, int minute,
                                          int second, int millisecond) {
    const QDateTime moment(QDate(year, month, day), QTime(hour, minute, second, millisecond),
                           Qt::UTC);
    return std::chrono::system_clock::time_point{
        std::chrono::milliseconds(moment.toMSecsSinceEpoch())};
}

TEST(FrameLogLineTest, TimestampFollowsTheZoneAcrossDaylightSavingAndAZoneChange) {
    {
        // Berlin leaves winter time at 01:00 UTC on 29 March 2026: 02:00 local becomes 03:00.
        const ScopedZone berlin("Europe/Berlin");
        const struct {
            std::chrono::system_clock::time_point date;
            const char* expected;
        } cases[] = {
            {utc(2026, 3, 29, 0, 59, 0, 0), "01:59:00.000  "},
            {utc(2026, 3, 29, 0, 59, 59, 999), "01:59:59.999  "},
            {utc(2026, 3, 29, 1, 0, 0, 0), "03:00:00.000  "},
            {utc(2026, 3, 29, 1, 0, 30, 5), "03:00:30.005  "},
            // Back to winter time at 01:00 UTC on 25 October: 03:00 local becomes 02:00 again.
            {utc(2026, 10, 25, 0, 59, 59, 999), "02:59:59.999  "},
            {utc(2026, 10, 25, 1, 0, 0, 0), "02:00:00.000  "},
            // Before 1970 as well.
            {utc(1969, 12, 31, 23, 59, 59, 1), "00:59:59.001  "},
        };
        for (const auto& c : cases) {
            EXPECT_EQ(timestampText(c.date), c.expected) << c.expected;
        }
    }
    {
        // The user moves the machine to another zone: the next minute's lines follow it.
        const ScopedZone kolkata("Asia/Kolkata");
        EXPECT_EQ(timestampText(utc(2026, 3, 29, 1, 1, 0, 0)), "06:31:00.000  ");
        EXPECT_EQ(timestampText(utc(2026, 3, 29, 1, 1, 59, 250)), "06:31:59.250  ");
    }
}

struct CountCase {
    const char* name;
    const char* bytes;
    bool outgoing;
    DelverStatistics expected;
};

// The first field counts requests sent, the second answers received and the fourth refusals
// received; these tables never set the third.
constexpr DelverStatistics none{};
constexpr DelverStatistics oneRequest{1, 0, 0, 0};
constexpr DelverStatistics oneResponse{0, 1, 0, 0};
constexpr DelverStatistics oneError{0, 0, 0, 1};

// ReadProperty of analog input 1's present value with invoke id 1: APDU 00 05 01 0C, then the
// object identifier in context tag 0 and the property in context tag 1.
#define READ_PROPERTY_APDU "00 05 01 0C 0C 00 00 00 01 19 55"
// Its ComplexACK: the same object and property, then the value 21.5 as a REAL in tags 3.
#define READ_PROPERTY_ACK_DATA "0C 00 00 00 01 19 55 3E 44 41 AC 00 00 3F"

// Every datagram starts with the BVLC type 81, a function and a length. Only an outgoing confirmed
// request, or an incoming SimpleACK, ComplexACK, Error, Reject or Abort, is counted. A segmented
// answer counts once, on the segment whose PDU byte lacks the more-follows bit (38 rather than
// 3C). Forwarded (04) frames carry a 6-byte origin address before the NPDU and still count. A
// network-layer message, a foreign header or NPDU version, a length beyond the datagram, a missing
// or truncated APDU, or an unknown PDU type counts nothing.
const CountCase countCases[] = {
    {"sent confirmed request", "81 0A 00 11 01 04 " READ_PROPERTY_APDU, true, oneRequest},
    {"received confirmed request", "81 0A 00 11 01 04 " READ_PROPERTY_APDU, false, none},
    {"sent in a distribute-broadcast", "81 09 00 11 01 04 " READ_PROPERTY_APDU, true, oneRequest},
    {"sent in a broadcast NPDU", "81 0B 00 11 01 04 " READ_PROPERTY_APDU, true, oneRequest},
    {"sent Who-Is", "81 0B 00 08 01 00 10 08", true, none},
    {"received I-Am", "81 0A 00 14 01 00 10 00 C4 02 00 03 E8 22 05 C4 91 03 21 0F", false, none},
    {"received SimpleACK", "81 0A 00 09 01 00 20 01 0F", false, oneResponse},
    {"sent SimpleACK", "81 0A 00 09 01 00 20 01 01", true, none},
    {"SimpleACK forwarded by a BBMD", "81 04 00 0F C0 A8 01 14 BA C0 01 00 20 01 0F", false,
     oneResponse},
    {"received ComplexACK", "81 0A 00 17 01 00 30 01 0C " READ_PROPERTY_ACK_DATA, false,
     oneResponse},
    {"sent ComplexACK", "81 0A 00 17 01 00 30 01 0C " READ_PROPERTY_ACK_DATA, true, none},
    {"first of three segments", "81 0A 00 0E 01 00 3C 01 00 04 0C 0C 00 00", false, none},
    {"second of three segments", "81 0A 00 0E 01 00 3C 01 01 04 0C 00 01 19", false, none},
    {"last of three segments", "81 0A 00 0C 01 00 38 01 02 04 0C 55", false, oneResponse},
    {"received Error", "81 0A 00 0D 01 00 50 01 0C 91 02 91 20", false, oneError},
    {"sent Error", "81 0A 00 0D 01 00 50 01 0C 91 02 91 20", true, none},
    {"received Reject", "81 0A 00 09 01 00 60 01 09", false, oneError},
    {"received Abort from the server", "81 0A 00 09 01 00 71 01 04", false, oneError},
    {"sent Abort", "81 0A 00 09 01 00 70 01 04", true, none},
    {"received SegmentACK", "81 0A 00 0A 01 00 40 01 00 04", false, none},
    {"sent SegmentACK", "81 0A 00 0A 01 00 40 01 00 04", true, none},
    {"BVLC result", "81 00 00 06 00 00", false, none},
    {"register foreign device", "81 05 00 06 00 3C", true, none},
    {"network-layer message", "81 0A 00 07 01 80 00", false, none},
    {"network-layer message with a SimpleACK's bytes", "81 0A 00 09 01 80 20 01 0F", false, none},
    {"not BACnet/IP", "82 0A 00 09 01 00 20 01 0F", false, none},
    {"length field beyond the datagram", "81 0A 00 20 01 00 20 01 0F", false, none},
    {"NPDU of another version", "81 0A 00 09 02 00 20 01 0F", false, none},
    {"no APDU", "81 0A 00 06 01 00", false, none},
    {"truncated Error", "81 0A 00 0A 01 00 50 01 0C 91", false, none},
    {"unknown PDU type", "81 0A 00 09 01 00 80 01 0F", false, none},
    {"empty datagram", "", false, none},
};

// Each case's name is printed on failure, so a wrong count points at its datagram.
TEST(FrameLogLineTest, CountsOnlyRequestsSentAndAnswersAndRefusalsReceived) {
    for (const CountCase& c : countCases) {
        EXPECT_EQ(frameCounts(hex(c.bytes), c.outgoing), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace delver
