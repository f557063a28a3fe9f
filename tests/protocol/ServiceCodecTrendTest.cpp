/*
 * Checks the trend-log side of the codec. LogRange::decode reads a ReadRange acknowledgement into
 * LogRecord entries and a more-items flag. LogRecord::Datum::decode picks the logged value by its
 * context tag. LogRecord turns a record into a number, a text and a UTC instant in a given
 * TimeZone. Request encoding and decoding by position are checked, and acknowledgement encoding is
 * checked by a round trip through LogRange::decode. Wrong shapes must throw BACnetDecodingError of
 * kind malformed and cut-short tags kind truncated. A datum whose content does not read becomes
 * other instead of failing.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "protocol/BACnetDecoder.h"
#include "protocol/DecodingError.h"
#include "protocol/LogRange.h"
#include "protocol/ServiceCodecTrend.h"
#include "tests/protocol/HexBytes.h"

namespace delver {
namespace {

using test::hex;
using test::operator+;
using Datum = LogRecord::Datum;
using Kind = BACnetDecodingError::Kind;

// Runs the decode call and gives the kind of a thrown BACnetDecodingError, or nullopt when it
// returns normally.
template <typename F>
std::optional<Kind> failureOf(F&& decode) {
    try {
        decode();
    } catch (const BACnetDecodingError& error) {
        return error.kind();
    }
    return std::nullopt;
}

// The head of a ReadRange-ACK up to the item data: [0] trend-log 1 (20 << 22 | 1),
// [1] log-buffer (131), [3] result flags, [4] item count.
Bytes ackHead(const char* flags, const char* count) {
    // Flags and count are spliced in as raw hex, so cases can pass wrong or empty ones. The [5]
    // item data is left to the caller.
    return hex("0C 05 00 00 01  19 83") + hex(flags) + hex(count);
}

// [0] timestamp: application date 2024-03-07 (124, 3, 7, Thursday 4) and time 10:15:30.25.
const Bytes firstStamp = hex("0E  A4 7C 03 07 04  B4 0A 0F 1E 19  0F");
// [0] timestamp: 2024-03-07 10:30:00.00.
const Bytes secondStamp = hex("0E  A4 7C 03 07 04  B4 0A 1E 00 00  0F");

TEST(LogRangeTest, DecodesRecordsOfTheLogRecordProduction) {
    // 3A 05 A0 leaves the three bits 101 of 0xA0: first-item, last-item and more-items in that
    // order. So moreItems is read from the third bit.
    const Bytes ack = ackHead("3A 05 A0", "49 02") +  // flags first-item, more-items; 2 items
                      hex("5E") +                     // [5] item data
                      firstStamp + hex("1E 2C 41 AC 00 00 1F") +  // [1] log datum: [2] real 21.5
                      hex("2A 04 40") +                           // [2] status flags 0100: fault
                      secondStamp +
                      hex("1E 19 01 1F") +       // [1] log datum: [1] boolean true; no status flags
                      hex("5F") + hex("69 07");  // [6] first sequence number, not read
    const LogRange range = LogRange::decode(ack);
    ASSERT_EQ(range.records.size(), 2u);
    EXPECT_TRUE(range.moreItems);

    const LogRecord& first = range.records[0];
    EXPECT_EQ(first.date, (BACnetDate{124, 3, 7, 4}));
    EXPECT_EQ(first.time, (BACnetTime{10, 15, 30, 25}));
    EXPECT_EQ(first.datum, Datum::real(21.5f));
    EXPECT_EQ(first.statusFlags, (BitString{{false, true, false, false}}));

    const LogRecord& second = range.records[1];
    EXPECT_EQ(second.time, (BACnetTime{10, 30, 0, 0}));
    EXPECT_EQ(second.datum, Datum::boolean(true));
    // With no [2] after the datum, statusFlags is an empty optional, not an empty bit string.
    EXPECT_FALSE(second.statusFlags);
}

struct RangeCase {
    const char* what;
    Bytes bytes;
    std::optional<std::size_t> records;  // nothing: malformed
    bool moreItems = false;
};

TEST(LogRangeTest, FlagsAndItemData) {
    const Bytes record = secondStamp + hex("1E 19 01 1F");
    // 3A 05 20 leaves 001, more-items alone. 3A 05 C0 leaves 110, first and last item without
    // more-items. The [4] count is not compared with the records found, and the [5] item data must
    // be present and constructed.
    const std::vector<RangeCase> cases{
        // two bits 1, 1: no more-items bit at all
        {"two flag bits", ackHead("3A 06 C0", "49 01") + hex("5E") + record + hex("5F"), 1, false},
        {"more items", ackHead("3A 05 20", "49 01") + hex("5E") + record + hex("5F"), 1, true},
        {"empty item data", ackHead("3A 05 C0", "49 00") + hex("5E 5F"), 0, false},
        // the claimed count is not trusted: 9 items claimed, one there
        {"count ignored", ackHead("3A 05 C0", "49 09") + hex("5E") + record + hex("5F"), 1, false},
        {"no item data", ackHead("3A 05 C0", "49 00"), std::nullopt},
        {"no flags", hex("0C 05 00 00 01  19 83  49 00  5E 5F"), std::nullopt},
        // 8 unused bits cannot be
        {"bad flags", ackHead("3A 08 00", "49 00") + hex("5E 5F"), std::nullopt},
        // only the first [3] counts, even when a later one would read
        {"first flags count", ackHead("39 01", "49 00") + hex("3A 05 20 5E 5F"), std::nullopt},
        {"item data primitive", ackHead("3A 05 C0", "49 00") + hex("59 00"), std::nullopt},
        // one record's [2] real of 3 bytes spoils the whole acknowledgement
        {"short real",
         ackHead("3A 05 C0", "49 02") + hex("5E") + record + secondStamp +
             hex("1E 2B 41 AC 00 1F") + hex("5F"),
         std::nullopt},
    };
    // In the first-flags case, 39 01 is a [3] holding only the unused-bit count 1 with no bit
    // octet, so the flags do not read. The later 3A is not tried in its place, and the whole
    // acknowledgement is malformed.
    for (const auto& c : cases) {
        if (c.records) {
            const LogRange range = LogRange::decode(c.bytes);
            EXPECT_EQ(range.records.size(), *c.records) << c.what;
            EXPECT_EQ(range.moreItems, c.moreItems) << c.what;
        } else {
            EXPECT_EQ(failureOf([&] { LogRange::decode(c.bytes); }), Kind::malformed) << c.what;
        }
    }
}

TEST(LogRangeTest, BrokenTagsPassTheirErrorOn) {
    // Neither the record's [1] nor the [5] is closed, and 3A 05 claims two octets where one
    // follows. Both cases pass on the truncated error from the tag reader instead of turning it
    // into malformed.
    const Bytes cut = ackHead("3A 05 C0", "49 01") + hex("5E") + secondStamp + hex("1E 19 01");
    EXPECT_EQ(failureOf([&] { LogRange::decode(cut); }), Kind::truncated);
    EXPECT_EQ(failureOf([] { LogRange::decode(hex("3A 05")); }), Kind::truncated);
}

struct DatumCase {
    const char* what;
    Bytes bytes;                 // the content of the record's [1]
    std::optional<Datum> datum;  // nothing: malformed
};

TEST(LogDatumTest, DecodesEveryChoice) {
    // The context tag picks the choice: [0] log status, [1] boolean, [2] real, [3] enumerated, [4]
    // unsigned, [5] signed, [6] bit string, [7] null, [8] failure, [9] time change and [10] any
    // value. A real or a time change needs exactly four octets, and a failure needs an enumerated
    // class and code; otherwise the datum is malformed. A primitive [8] or [10], another
    // constructed tag or an application value becomes other.
    const std::vector<DatumCase> cases{
        {"log status", hex("0A 05 C0"), Datum::logStatus(BitString{{true, true, false}})},
        {"boolean true", hex("19 01"), Datum::boolean(true)},
        {"boolean false", hex("19 00"), Datum::boolean(false)},
        {"real", hex("2C 41 AC 00 00"), Datum::real(21.5f)},
        {"enumerated", hex("39 05"), Datum::enumerated(5)},
        // five bytes: cut to the low 32 bits
        {"enumerated wide", hex("3D 05 01 00 00 00 02"), Datum::enumerated(2)},
        {"unsigned", hex("4A 01 2C"), Datum::unsignedInteger(300)},
        {"unsigned 8 bytes", hex("4D 08 FF FF FF FF FF FF FF FF"),
         Datum::unsignedInteger(0xFFFFFFFFFFFFFFFFu)},
        {"signed", hex("59 FE"), Datum::signedInteger(-2)},
        {"bit string", hex("6A 04 F0"), Datum::bitString(BitString{{true, true, true, true}})},
        {"null", hex("78"), Datum::null()},
        // [8] failure: error class property (2), code unknown-property (32)
        {"failure", hex("8E 91 02 91 20 8F"), Datum::failure(2, 32)},
        {"failure extra", hex("8E 91 02 91 20 21 01 8F"), Datum::failure(2, 32)},
        {"time change", hex("9C 3F 80 00 00"), Datum::timeChange(1.0f)},
        // [10] any-value, primitive or constructed
        {"any value", hex("AE 21 01 AF"), Datum::other()},
        {"tag 10 primitive", hex("A9 00"), Datum::other()},
        {"tag 8 primitive", hex("89 00"), Datum::other()},
        {"constructed other tag", hex("3E 21 01 3F"), Datum::other()},
        {"application value", hex("21 05"), Datum::other()},
        // wrong lengths of the fixed-size choices
        {"real of 3 bytes", hex("2B 41 AC 00"), std::nullopt},
        {"real of 5 bytes", hex("2D 05 41 AC 00 00 00"), std::nullopt},
        {"time change of 2 bytes", hex("9A 00 00"), std::nullopt},
        {"failure short", hex("8E 91 02 8F"), std::nullopt},
        {"failure not enumerated", hex("8E 21 02 91 20 8F"), std::nullopt},
    };
    for (const auto& c : cases) {
        // Each case must read as exactly one value before Datum::decode sees it, so the table
        // tests the datum choice and not the tag reader.
        const auto value = BACnetDecoder::values(c.bytes);
        ASSERT_EQ(value.size(), 1u) << c.what;
        if (c.datum) {
            EXPECT_EQ(Datum::decode(value[0]), *c.datum) << c.what;
        } else {
            EXPECT_EQ(failureOf([&] { Datum::decode(value[0]); }), Kind::malformed) << c.what;
        }
    }
}

// A datum whose bytes do not read must not pass for a plausible reading (0, true,
// log-enabled): it is `other`, shown as "…" and left out of a chart.
TEST(LogDatumTest, UnreadableBytesAreNoReading) {
    // Unlike a real of the wrong length, these have tags that read but contents that do not give
    // their type. They have no octet, more than eight octets, a bit string with 8 unused bits, or
    // only the unused-bit count. Datum::decode returns other for them instead of throwing.
    const std::vector<std::pair<const char*, Bytes>> cases{
        {"boolean without a byte", hex("18")},
        {"enumerated without bytes", hex("38")},
        {"enumerated of 9 bytes", hex("3D 09 00 00 00 00 00 00 00 00 05")},
        {"unsigned without bytes", hex("48")},
        {"unsigned of 9 bytes", hex("4D 09 00 00 00 00 00 00 00 00 05")},
        {"signed without bytes", hex("58")},
        {"signed of 9 bytes", hex("5D 09 FF FF FF FF FF FF FF FF FE")},
        {"log status without bytes", hex("08")},
        {"log status count 8", hex("0A 08 00")},
        {"bit string lone count", hex("69 03")},
    };
    for (const auto& [what, bytes] : cases) {
        const auto values = BACnetDecoder::values(bytes);
        // Datum::decode must not throw here. The record gets the one decoded value and an empty
        // status-flags field.
        const LogRecord record{{124, 3, 7, 4}, {10, 0, 0, 0}, Datum::decode(values.at(0)), {}};
        EXPECT_EQ(record.datum, Datum::other()) << what;
        EXPECT_FALSE(record.numericValue()) << what;
        EXPECT_EQ(record.valueText(), "\u2026") << what;
    }
}

TEST(LogRecordListTest, ShapesOfARecord) {
    const Bytes datum = hex("1E 39 01 1F");
    struct Case {
        const char* what;
        Bytes items;
        std::optional<std::size_t> records;
    };
    // A record needs a [0] stamp holding exactly a date then a time, and a constructed, non-empty
    // [1] datum, with an optional [2] of status flags. Anything else in their place is malformed.
    // Status flags that do not read are dropped rather than refused, which leaves statusFlags
    // empty, as the check after the loop shows.
    const std::vector<Case> cases{
        {"one record", secondStamp + datum, 1},
        {"undecodable status flags are dropped", secondStamp + datum + hex("2A 08 00"), 1},
        {"status flags then next record",
         secondStamp + datum + hex("2A 04 00") + secondStamp + datum, 2},
        {"date only", hex("0E A4 7C 03 07 04 0F") + datum, std::nullopt},
        {"time before date", hex("0E B4 0A 1E 00 00 A4 7C 03 07 04 0F") + datum, std::nullopt},
        {"date time and more", hex("0E A4 7C 03 07 04 B4 0A 1E 00 00 21 01 0F") + datum,
         std::nullopt},
        {"no datum", secondStamp, std::nullopt},
        {"empty datum", secondStamp + hex("1E 1F"), std::nullopt},
        {"datum primitive", secondStamp + hex("19 01"), std::nullopt},
        {"stray value after record", secondStamp + datum + hex("21 01"), std::nullopt},
        {"stamp primitive", hex("09 00") + datum, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto values = BACnetDecoder::values(c.items);
        if (c.records) {
            EXPECT_EQ(LogRecord::decodeList(values).size(), *c.records) << c.what;
        } else {
            EXPECT_EQ(failureOf([&] { LogRecord::decodeList(values); }), Kind::malformed) << c.what;
        }
    }
    const auto dropped =
        LogRecord::decodeList(BACnetDecoder::values(secondStamp + datum + hex("2A 08 00")));
    EXPECT_FALSE(dropped.at(0).statusFlags);
}

TEST(LogRecordTest, NumericValue) {
    // Booleans become 1 and 0, and the integer and real kinds become their value as a double.
    // 4000000000 stays positive, so enumerated is read as unsigned. Log status, bit string,
    // failure, time change, null and other have no number.
    const std::vector<std::pair<Datum, std::optional<double>>> cases{
        {Datum::boolean(true), 1.0},
        {Datum::boolean(false), 0.0},
        {Datum::real(-3.5f), -3.5},
        {Datum::enumerated(4000000000u), 4000000000.0},
        {Datum::unsignedInteger(7), 7.0},
        {Datum::signedInteger(-9), -9.0},
        {Datum::logStatus(BitString{{true}}), std::nullopt},
        {Datum::bitString(BitString{{true}}), std::nullopt},
        {Datum::failure(2, 32), std::nullopt},
        {Datum::timeChange(3.0f), std::nullopt},
        {Datum::null(), std::nullopt},
        {Datum::other(), std::nullopt},
    };
    for (const auto& [datum, expected] : cases) {
        const LogRecord record{{}, {}, datum, {}};
        EXPECT_EQ(record.numericValue(), expected);
    }
}

TEST(LogRecordTest, ValueText) {
    // Log-status bits 0 to 2 are named and joined with a comma, and no set bit gives log-enabled.
    // Reals print in their shortest form, so 0.1f reads 0.1. Bit strings print one digit per bit,
    // and a failure prints its class and code names.
    const std::vector<std::pair<Datum, std::string>> cases{
        // bit 3 is not a log-status bit and is ignored
        {Datum::logStatus(BitString{{false, true, true, true}}), "buffer-purged, log-interrupted"},
        {Datum::logStatus(BitString{{true}}), "log-disabled"},
        {Datum::logStatus(BitString{{false, false, false}}), "log-enabled"},
        {Datum::logStatus(BitString{{false, false, false, true}}), "log-enabled"},
        {Datum::boolean(true), "true"},
        {Datum::boolean(false), "false"},
        {Datum::real(21.5f), "21.5"},
        {Datum::real(0.1f), "0.1"},
        {Datum::enumerated(4294967295u), "4294967295"},
        {Datum::unsignedInteger(18446744073709551615u), "18446744073709551615"},
        {Datum::signedInteger(-5), "-5"},
        {Datum::bitString(BitString{{true, false, true}}), "101"},
        {Datum::failure(2, 32), "property, unknown-property"},
        {Datum::timeChange(1.5f), "time-change 1.5 s"},
        {Datum::null(), "null"},
        {Datum::other(), "\u2026"},
    };
    for (const auto& [datum, text] : cases) {
        EXPECT_EQ((LogRecord{{}, {}, datum, {}}).valueText(), text);
    }
}

TEST(LogRecordTest, LogStatusNamesInBitOrder) {
    // The names are indexed by bit position, in the same order the log-status texts above follow.
    const auto names = LogRecord::logStatusNames();
    EXPECT_EQ(names[0], "log-disabled");
    EXPECT_EQ(names[1], "buffer-purged");
    EXPECT_EQ(names[2], "log-interrupted");
}

TEST(LogRecordTest, DatumEqualityComparesRealsAsNumbers) {
    // Reals compare as floats, so NaN differs from itself and 0 equals -0. Data of different kinds
    // differ even when their contents are equal.
    EXPECT_NE(Datum::real(NAN), Datum::real(NAN));
    EXPECT_EQ(Datum::real(0.0f), Datum::real(-0.0f));
    EXPECT_NE(Datum::enumerated(1), Datum::unsignedInteger(1));
    EXPECT_NE(Datum::logStatus(BitString{{true}}), Datum::bitString(BitString{{true}}));
}

// By position, the [3] range holds an application unsigned index and an application signed count,
// each in as few octets as the number needs. 70000 is 01 11 70, three octets, and 100 fits in the
// one octet 64.
TEST(ReadRangeRequestTest, EncodesByPosition) {
    // [0] trend-log 1, [1] log-buffer (131), [3] by position: application unsigned 1,
    // application signed -200 (FF 38)
    EXPECT_EQ(
        ServiceCodec::encodeReadRange({ObjectType::trendLog, 1}, PropertyID::logBuffer, 1, -200),
        hex("0C 05 00 00 01  19 83  3E 21 01 32 FF 38 3F"));
    // index 70000 in three bytes, count 100 in one
    EXPECT_EQ(
        ServiceCodec::encodeReadRange({ObjectType::trendLog, 2}, PropertyID::logBuffer, 70000, 100),
        hex("0C 05 00 00 02  19 83  3E 23 01 11 70 31 64 3F"));
}

TEST(ReadRangeRequestTest, Decodes) {
    // A five-octet count 05 FF FF FF FF FE keeps FF FF FF FE, which is -2 as a 32-bit signed
    // number.
    const ReadRangeRequest expected{{ObjectType::trendLog, 1}, PropertyID::logBuffer, 1, -200};
    EXPECT_EQ(ServiceCodec::decodeReadRange(hex("0C 05 00 00 01 19 83 3E 21 01 32 FF 38 3F")),
              expected);
    // values between the property and the range are not looked at ([2] array index here)
    EXPECT_EQ(ServiceCodec::decodeReadRange(hex("0C 05 00 00 01 19 83 29 00 3E 21 01 32 FF 38 3F")),
              expected);
    // index of five bytes and count of five bytes: each cut to 32 bits
    EXPECT_EQ(ServiceCodec::decodeReadRange(
                  hex("0C 05 00 00 01 19 83 3E 25 05 01 00 00 00 07 35 05 FF FF FF FF FE 3F")),
              (ReadRangeRequest{{ObjectType::trendLog, 1}, PropertyID::logBuffer, 7, -2}));
    // [1] property of five bytes (01 00 00 00 83): cut to 131, not refused
    EXPECT_EQ(ServiceCodec::decodeReadRange(
                  hex("0C 05 00 00 01 1D 05 01 00 00 00 83 3E 21 01 32 FF 38 3F")),
              expected);

    // Only the by-position range is accepted. By time [7] and by sequence number [6] are
    // malformed, as is a range whose count is unsigned or that holds three values.
    const std::vector<std::pair<const char*, Bytes>> malformed{
        // by time: [7] date, time, count
        {"by time", hex("0C 05 00 00 01 19 83 7E A4 7C 03 07 04 B4 0A 00 00 00 31 05 7F")},
        // by sequence number: [6]
        {"by sequence", hex("0C 05 00 00 01 19 83 6E 21 01 31 05 6F")},
        {"no range", hex("0C 05 00 00 01 19 83")},
        {"count unsigned", hex("0C 05 00 00 01 19 83 3E 21 01 21 05 3F")},
        {"three in range", hex("0C 05 00 00 01 19 83 3E 21 01 31 05 21 00 3F")},
        {"object of 3 bytes", hex("0B 05 00 00 19 83 3E 21 01 31 05 3F")},
        {"property at tag 2", hex("0C 05 00 00 01 29 83 3E 21 01 31 05 3F")},
    };
    for (const auto& [what, bytes] : malformed) {
        EXPECT_EQ(failureOf([&] { ServiceCodec::decodeReadRange(bytes); }), Kind::malformed)
            << what;
    }
}

TEST(ReadRangeAckTest, EncodesTheAcknowledgement) {
    const std::vector<LogRecord> records{
        {{124, 3, 7, 4}, {10, 30, 0, 0}, Datum::boolean(true), std::nullopt},
    };
    // The three booleans become the [3] flags 3A 05 C0 and the [4] count comes from the number of
    // records. A record with empty status flags writes no [2].
    const Bytes expected =
        ackHead("3A 05 C0", "49 01") + hex("5E") + secondStamp + hex("1E 19 01 1F") + hex("5F");
    EXPECT_EQ(ServiceCodec::encodeReadRangeAck({ObjectType::trendLog, 1}, PropertyID::logBuffer,
                                               {true, true, false}, records),
              expected);
}

TEST(ReadRangeAckTest, EveryDatumSurvivesItsEncoding) {
    // Every datum kind, other included, must come back equal after encoding and LogRange::decode,
    // status flags included. The flags false, false, true set only more-items, so moreItems must
    // be true.
    std::vector<LogRecord> records;
    for (const Datum& datum :
         {Datum::logStatus(BitString{{false, true, false}}), Datum::boolean(false),
          Datum::real(-1.25f), Datum::enumerated(70000), Datum::unsignedInteger(1u << 31),
          Datum::signedInteger(-70000), Datum::bitString(BitString{}), Datum::failure(1, 31),
          Datum::timeChange(0.5f), Datum::null(), Datum::other()}) {
        records.push_back(
            {{124, 1, 31, 3}, {23, 59, 59, 99}, datum, BitString{{true, false, false, true}}});
    }
    const LogRange range = LogRange::decode(ServiceCodec::encodeReadRangeAck(
        {ObjectType::trendLog, 4}, PropertyID::logBuffer, {false, false, true}, records));
    EXPECT_EQ(range.records, records);
    EXPECT_TRUE(range.moreItems);
}

// ---- time stamps ------------------------------------------------------------------------

using namespace std::chrono;

// Only date and time matter for the timestamp tests, so the datum is null and there are no status
// flags.
LogRecord recordAt(BACnetDate date, BACnetTime time) {
    return {date, time, Datum::null(), {}};
}

// Builds a UTC instant from a calendar day and a clock time, widened to nanoseconds so it compares
// directly with timestamp().
sys_time<nanoseconds> utcAt(sys_days day, hours h, minutes m, seconds s = seconds{0}) {
    return sys_time<nanoseconds>{(day + h + m + s).time_since_epoch()};
}

TEST(LogRecordTimestampTest, ReadsTheDeviceClockInTheGivenZone) {
    const LogRecord record = recordAt({124, 3, 7, 4}, {10, 15, 30, 25});
    // timestamp reads the fields as the device's wall clock. The year is 1900 plus the field, and
    // hundredths become milliseconds, so 25 gives 250 ms. The zone's offset is subtracted to give
    // UTC.
    EXPECT_EQ(record.timestamp(TimeZone::utc()),
              utcAt(2024y / 3 / 7, 10h, 15min, 30s) + milliseconds{250});
    // two hours ahead of UTC: the same wall clock is two hours earlier in UTC
    EXPECT_EQ(record.timestamp(TimeZone::fixed(hours{2})),
              utcAt(2024y / 3 / 7, 8h, 15min, 30s) + milliseconds{250});
}

TEST(LogRecordTimestampTest, FieldsThatGiveNoInstant) {
    // Any unspecified (255) or out-of-range date or time field gives no instant. A day the month
    // does not have is refused instead of being normalized.
    const std::vector<std::pair<const char*, LogRecord>> none{
        {"year unspecified", recordAt({255, 3, 7, 4}, {10, 0, 0, 0})},
        {"month unspecified", recordAt({124, 255, 7, 4}, {10, 0, 0, 0})},
        {"month 0", recordAt({124, 0, 7, 4}, {10, 0, 0, 0})},
        {"month 13", recordAt({124, 13, 7, 4}, {10, 0, 0, 0})},
        {"day unspecified", recordAt({124, 3, 255, 4}, {10, 0, 0, 0})},
        {"day 0", recordAt({124, 3, 0, 4}, {10, 0, 0, 0})},
        {"hour 24", recordAt({124, 3, 7, 4}, {24, 0, 0, 0})},
        {"minute 60", recordAt({124, 3, 7, 4}, {10, 60, 0, 0})},
        {"second 60", recordAt({124, 3, 7, 4}, {10, 0, 60, 0})},
        // dates that do not exist must not roll over into the next month
        {"30 February", recordAt({124, 2, 30, 255}, {10, 0, 0, 0})},
        {"29 February 2023", recordAt({123, 2, 29, 255}, {10, 0, 0, 0})},
        {"31 April", recordAt({124, 4, 31, 255}, {10, 0, 0, 0})},
        {"31 June", recordAt({124, 6, 31, 255}, {10, 0, 0, 0})},
    };
    for (const auto& [what, record] : none) {
        EXPECT_FALSE(record.timestamp(TimeZone::utc())) << what;
    }
}

TEST(LogRecordTimestampTest, EdgesThatStillGiveAnInstant) {
    // hundredths unspecified (255) or out of range count as 0; the weekday is not looked at
    EXPECT_EQ(recordAt({124, 3, 7, 255}, {10, 0, 0, 255}).timestamp(TimeZone::utc()),
              utcAt(2024y / 3 / 7, 10h, 0min));
    EXPECT_EQ(recordAt({124, 3, 7, 1}, {10, 0, 0, 100}).timestamp(TimeZone::utc()),
              utcAt(2024y / 3 / 7, 10h, 0min));
    // 99 hundredths give 990 ms, and 29 February is accepted in 2024 because 2024 is a leap year.
    EXPECT_EQ(recordAt({124, 2, 29, 4}, {23, 59, 59, 99}).timestamp(TimeZone::utc()),
              utcAt(2024y / 2 / 29, 23h, 59min, 59s) + milliseconds{990});
    // year 0 is 1900, 254 is 2154
    EXPECT_EQ(recordAt({0, 1, 1, 1}, {0, 0, 0, 0}).timestamp(TimeZone::utc()),
              utcAt(1900y / 1 / 1, 0h, 0min));
    EXPECT_EQ(recordAt({254, 12, 31, 1}, {0, 0, 0, 0}).timestamp(TimeZone::utc()),
              utcAt(2154y / 12 / 31, 0h, 0min));
}

// Central European time: one hour ahead, two in summer (2024: from 31 March 01:00 UTC to
// 27 October 01:00 UTC).
TimeZone centralEurope() {
    // The TimeZone takes a function from a UTC instant to the offset in force at that instant.
    // Outside the 2024 summer window every instant gets one hour, other years included.
    return TimeZone([](sys_seconds t) {
        const bool summer =
            t >= sys_days{2024y / 3 / 31} + 1h && t < sys_days{2024y / 10 / 27} + 1h;
        return summer ? seconds{hours{2}} : seconds{hours{1}};
    });
}

TEST(LogRecordTimestampTest, FollowsTheZoneAcrossClockChanges) {
    // A wall clock is turned into UTC with the offset in force, so 12:00 is 11:00 UTC in January
    // and 10:00 UTC in July. On 31 March, 02:30 minus the winter hour is 01:30 UTC, which the zone
    // already counts as summer. On 27 October the summer offset gives 00:30 UTC for the first
    // 02:30.
    const TimeZone zone = centralEurope();
    EXPECT_EQ(recordAt({124, 1, 15, 1}, {12, 0, 0, 0}).timestamp(zone),
              utcAt(2024y / 1 / 15, 11h, 0min));
    EXPECT_EQ(recordAt({124, 7, 1, 1}, {12, 0, 0, 0}).timestamp(zone),
              utcAt(2024y / 7 / 1, 10h, 0min));
    // 02:30 does not exist on 31 March: it reads as 03:30 summer time
    EXPECT_EQ(recordAt({124, 3, 31, 7}, {2, 30, 0, 0}).timestamp(zone),
              utcAt(2024y / 3 / 31, 1h, 30min));
    // 02:30 happens twice on 27 October: the first one, still summer time
    EXPECT_EQ(recordAt({124, 10, 27, 7}, {2, 30, 0, 0}).timestamp(zone),
              utcAt(2024y / 10 / 27, 0h, 30min));
    // 03:30 on 27 October exists only in winter time, one hour ahead, so it is 02:30 UTC.
    EXPECT_EQ(recordAt({124, 10, 27, 7}, {3, 30, 0, 0}).timestamp(zone),
              utcAt(2024y / 10 / 27, 2h, 30min));
}

}  // namespace
}  // namespace delver
