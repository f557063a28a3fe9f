/*
 * Tests for BACnetDecoder: reading tag headers and raw bytes, decoding every value kind and
 * character set, and sorting bad input into truncated or malformed failures. Most tests are tables
 * of hex input and expected results run in a loop. failureOf turns a thrown BACnetDecodingError
 * into its kind, so the failure tables compare kinds. The decoder is used two ways: the static
 * values() decodes a whole buffer, while an instance steps through it with readTag, readBytes and
 * readValue and reports offset() and isAtEnd(). The nesting tests build deep input with nested()
 * to check a depth limit of 24.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "protocol/BACnetDecoder.h"
#include "protocol/DecodingError.h"
#include "tests/protocol/HexBytes.h"

namespace delver {
namespace {

using namespace test;
using namespace std::string_literals;
using V = BACnetValue;

// The decoding error the bytes raise, or nothing when they decode.
std::optional<BACnetDecodingError::Kind> failureOf(const Bytes& bytes) {
    // values() is called only for whether it throws, and its result is dropped; an exception of
    // any other type is not caught here and fails the calling test.
    try {
        BACnetDecoder::values(bytes);
    } catch (const BACnetDecodingError& error) {
        return error.kind();
    }
    return std::nullopt;
}

// Each case gives the input, the tag readTag should return as number, kind and length, and the
// offset after the header. For "3D FE 01 2C": tag 3 with the class bit and LVT 5 means an extended
// length, octet FE announces two more octets, 0x012C = 300, and the header ends at offset 4.
TEST(BACnetDecoderTest, ReadsTagHeaders) {
    struct Case {
        Bytes bytes;
        Tag tag;
        std::size_t offsetAfter;
    };
    using K = Tag::Kind;
    // In "F9 14" the number nibble F means the tag number follows in the next octet (0x14 = 20),
    // and the LVT 1 is the data length, so the offset is 2.
    const std::vector<Case> cases{
        {hex("3A"), {3, K::context, 2}, 1},
        {hex("3E"), {3, K::opening, 0}, 1},
        {hex("3F"), {3, K::closing, 0}, 1},
        {hex("21"), {2, K::application, 1}, 1},
        // in the application class LVT 6 and 7 are plain lengths
        {hex("26"), {2, K::application, 6}, 1},
        {hex("67"), {6, K::application, 7}, 1},
        {hex("F9 14"), {20, K::context, 1}, 2},
        {hex("FE FF"), {255, K::opening, 0}, 2},
        {hex("FF 0F"), {15, K::closing, 0}, 2},
        {hex("3D FD"), {3, K::context, 253}, 2},
        {hex("3D FE 01 2C"), {3, K::context, 300}, 4},
        {hex("3D FF 00 01 11 70"), {3, K::context, 70000}, 6},
        {hex("FD 14 FE 01 2C"), {20, K::context, 300}, 5},
        // a header may announce more data than exists; only reading the data checks that
        {hex("65 FF FF FF FF FF"), {6, K::application, 0xFFFFFFFFu}, 6},
    };
    // A fresh decoder per case, so each header is read from offset 0; printing the bytes names the
    // failing case.
    for (const auto& c : cases) {
        BACnetDecoder decoder(c.bytes);
        EXPECT_EQ(decoder.readTag(), c.tag) << testing::PrintToString(c.bytes);
        EXPECT_EQ(decoder.offset(), c.offsetAfter) << testing::PrintToString(c.bytes);
    }
}

// A read longer than what remains throws, and it does not consume anything: after the failed reads
// the last byte can still be read.
TEST(BACnetDecoderTest, ReadBytesChecksWhatRemains) {
    const Bytes bytes = hex("01 02 03");
    BACnetDecoder decoder(bytes);
    EXPECT_EQ(decoder.readBytes(2), hex("01 02"));
    EXPECT_FALSE(decoder.isAtEnd());
    EXPECT_THROW(decoder.readBytes(2), BACnetDecodingError);
    // A count of size_t max checks that the bounds test does not wrap around when the count is
    // added to the offset.
    EXPECT_THROW(decoder.readBytes(std::numeric_limits<std::size_t>::max()), BACnetDecodingError);
    EXPECT_EQ(decoder.readBytes(1), hex("03"));
    EXPECT_TRUE(decoder.isAtEnd());
    // At the end, a read of zero bytes still succeeds and gives an empty buffer.
    EXPECT_EQ(decoder.readBytes(0), Bytes{});
}

// One row of the value table: a name for failure messages, the input and the values it must decode
// to.
struct DecodeCase {
    const char* name;
    Bytes bytes;
    std::vector<BACnetValue> values;
};

// Cases cover empty input giving no values, every application kind, extended tag numbers and
// lengths, and several values in a row. A boolean carries its value in the length: in "15 01", LVT
// 5 calls for an extended length, and the octet 01 makes it true with no data after it.
TEST(BACnetDecoderTest, DecodesEveryValueKind) {
    const std::vector<DecodeCase> cases{
        {"nothing", {}, {}},
        {"null", hex("00"), {V::null()}},
        {"true", hex("11"), {V::boolean(true)}},
        {"false", hex("10"), {V::boolean(false)}},
        // the boolean is the length, also in the extended form; no data follows
        {"true extended", hex("15 01"), {V::boolean(true)}},
        {"false extended", hex("15 FE 00 00"), {V::boolean(false)}},
        {"true, extended length of 4 octets", hex("15 FF 80 00 00 00"), {V::boolean(true)}},
        // with the class bit set, 1D is context tag 1 with one byte of data, not a boolean
        {"context 1 extended", hex("1D 01 00"), {V::context(1, hex("00"))}},
        {"true as LVT 6", hex("16"), {V::boolean(true)}},
        {"unsigned", hex("21 00"), {V::unsignedInteger(0)}},
        {"unsigned 4 bytes", hex("24 00 00 00 2A"), {V::unsignedInteger(42)}},
        {"unsigned 6 bytes via LVT 6", hex("26 00 00 00 00 00 2A"), {V::unsignedInteger(42)}},
        {"unsigned 8 bytes", hex("25 08 FF FF FF FF FF FF FF FF"), {V::unsignedInteger(~0ull)}},
        {"signed -1", hex("31 FF"), {V::signedInteger(-1)}},
        {"signed 255", hex("32 00 FF"), {V::signedInteger(255)}},
        {"signed -2", hex("32 FF FE"), {V::signedInteger(-2)}},
        {"real 72.5", hex("44 42 91 00 00"), {V::real(72.5f)}},
        {"real -infinity", hex("44 FF 80 00 00"), {V::real(-INFINITY)}},
        {"double 1", hex("55 08 3F F0 00 00 00 00 00 00"), {V::doubleReal(1.0)}},
        {"empty octets", hex("60"), {V::octetString({})}},
        {"octets", hex("63 00 FF 10"), {V::octetString(hex("00 FF 10"))}},
        {"text ABC", hex("74 00 41 42 43"), {V::characterString("ABC")}},
        // a longer length form than needed is still read
        {"text ABC extended", hex("75 04 00 41 42 43"), {V::characterString("ABC")}},
        {"empty bits", hex("81 00"), {V::bitString({})}},
        {"one bit", hex("82 07 80"), {V::bitString({{true}})}},
        {"bits 101", hex("82 05 A0"), {V::bitString({{true, false, true}})}},
        // ignored bits are not looked at
        {"bits 101, junk in ignored bits", hex("82 05 BF"), {V::bitString({{true, false, true}})}},
        {"nine bits",
         hex("83 07 80 80"),
         {V::bitString({{true, false, false, false, false, false, false, false, true}})}},
        {"enumerated 5", hex("91 05"), {V::enumerated(5)}},
        // more than four bytes is fine while the value fits 32 bits
        {"enumerated in 5 bytes", hex("95 05 00 FF FF FF FF"), {V::enumerated(0xFFFFFFFFu)}},
        {"date", hex("A4 7C 01 1F 03"), {V::date({124, 1, 31, 3})}},
        {"time", hex("B4 0C 1E 0F 32"), {V::time({12, 30, 15, 50})}},
        {"device 1234", hex("C4 02 00 04 D2"), {V::objectID({ObjectType::device, 1234})}},
        {"all ones id", hex("C4 FF FF FF FF"), {V::objectID(ObjectID::fromPacked(0xFFFFFFFFu))}},
        {"context", hex("1A 00 4D"), {V::context(1, hex("00 4D"))}},
        {"empty context", hex("08"), {V::context(0, {})}},
        {"context tag 20", hex("F9 14 07"), {V::context(20, hex("07"))}},
        {"context tag 15", hex("F9 0F 07"), {V::context(15, hex("07"))}},
        {"context 254 bytes",
         hex("3D FE 00 FE") + repeated(254, 0x5A),
         {V::context(3, repeated(254, 0x5A))}},
        {"constructed", hex("3E 21 01 3F"), {V::constructed(3, {V::unsignedInteger(1)})}},
        {"empty constructed 20", hex("FE 14 FF 14"), {V::constructed(20, {})}},
        {"nested",
         hex("1E 29 55 4E 44 41 AC 00 00 00 4F 1F"),
         {V::constructed(
             1, {V::context(2, hex("55")), V::constructed(4, {V::real(21.5f), V::null()})})}},
        {"sequence",
         hex("0C 02 00 00 01 19 4D 11 5E 5F"),
         {V::context(0, hex("02 00 00 01")), V::context(1, hex("4D")), V::boolean(true),
          V::constructed(5, {})}},
    };
    // Catching the error turns a throw into a failure that names the case, and the loop goes on
    // with the remaining cases instead of ending the test.
    for (const auto& c : cases) {
        try {
            EXPECT_EQ(BACnetDecoder::values(c.bytes), c.values) << c.name;
        } catch (const BACnetDecodingError& error) {
            ADD_FAILURE() << c.name << ": " << error.what();
        }
    }
}

// -0.0 == 0.0 holds, so a plain equality could not tell the zeros apart; the sign is checked with
// signbit instead.
TEST(BACnetDecoderTest, KeepsRealBitPatterns) {
    // -0.0 and NaN payloads survive; NaN never compares equal, so look at the bits.
    const auto zero = BACnetDecoder::values(hex("44 80 00 00 00"));
    // ASSERT stops the test before zero[0] is read from an empty vector.
    ASSERT_EQ(zero.size(), 1u);
    EXPECT_TRUE(std::signbit(*zero[0].asReal()));
    const auto nan = BACnetDecoder::values(hex("44 7F C0 00 01"));
    ASSERT_EQ(nan.size(), 1u);
    // bit_cast compares all 32 bits of the float, so a NaN with a changed payload would fail here.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(*nan[0].asReal()), 0x7FC00001u);
}

// The octet after the header names the character set, and the text always comes out as UTF-8.
// Input that is invalid in its set is read again byte by byte as ISO 8859-1. Bytes below 0x80 stay
// as they are, and higher bytes become two-byte UTF-8 sequences, so E9 gives C3 A9 and D8 gives C3
// 98. The UTF-16 and UTF-32 fallbacks also keep their zero bytes as NUL characters.
TEST(BACnetDecoderTest, CharacterSets) {
    struct Case {
        const char* name;
        Bytes bytes;
        std::string text;
    };
    const std::vector<Case> cases{
        {"utf-8", hex("74 00 41 C3 A9"), "A\xC3\xA9"},
        {"utf-8 four-byte", hex("75 05 00 F0 9F 98 80"), "\xF0\x9F\x98\x80"},
        {"utf-8 with NUL", hex("73 00 41 00"), "A\0"s},
        // E9 alone is no UTF-8: read again as ISO 8859-1, U+00E9
        {"utf-8 falls back", hex("72 00 E9"), "\xC3\xA9"},
        // overlong "/" (C0 AF): U+00C0 U+00AF
        {"utf-8 overlong falls back", hex("73 00 C0 AF"), "\xC3\x80\xC2\xAF"},
        // encoded surrogate U+D800 (ED A0 80)
        {"utf-8 surrogate falls back", hex("74 00 ED A0 80"), "\xC3\xAD\xC2\xA0\xC2\x80"},
        // F4 90 80 80 would be U+110000
        {"utf-8 above U+10FFFF falls back", hex("75 05 00 F4 90 80 80"),
         "\xC3\xB4\xC2\x90\xC2\x80\xC2\x80"},
        {"utf-8 cut short falls back", hex("73 00 41 C3"), "A\xC3\x83"},
        // texts longer than eight bytes: ASCII runs, and characters across an eight-byte step
        {"utf-8 two-byte across eight", hex("75 0C 00 41 42 43 44 45 46 47 C3 A9 58 59"),
         "ABCDEFG\xC3\xA9XY"},
        {"utf-8 eight ascii then E9 falls back", hex("75 0A 00 41 42 43 44 45 46 47 48 E9"),
         "ABCDEFGH\xC3\xA9"},
        {"utf-8 lone continuation in the second eight falls back",
         hex("75 11 00 41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 80"),
         "ABCDEFGHIJKLMNO\xC2\x80"},
        {"empty", hex("71 00"), ""},
        {"empty utf-16", hex("71 04"), ""},
        {"empty latin-1", hex("71 05"), ""},
        {"iso 8859-1", hex("72 05 E9"), "\xC3\xA9"},
        {"iso 8859-1 mixed", hex("74 05 41 E9 FF"), "A\xC3\xA9\xC3\xBF"},
        // sets 1 (DBCS), 2 (JIS X 0208) and unknown sets are read as ISO 8859-1 too
        {"dbcs", hex("73 01 41 E9"), "A\xC3\xA9"},
        {"jis", hex("73 02 41 E9"), "A\xC3\xA9"},
        {"unknown set", hex("73 C8 41 E9"), "A\xC3\xA9"},
        {"utf-16be", hex("75 05 04 00 41 00 E9"), "A\xC3\xA9"},
        {"utf-16be euro", hex("73 04 20 AC"), "\xE2\x82\xAC"},
        // surrogate pair D83D DE00 = U+1F600
        {"utf-16be pair", hex("75 05 04 D8 3D DE 00"), "\xF0\x9F\x98\x80"},
        {"utf-16be odd length falls back", hex("72 04 41"), "A"},
        {"utf-16be high after high falls back", hex("75 05 04 D8 41 D8 41"),
         "\xC3\x98"
         "A\xC3\x98"
         "A"},
        {"utf-16be lone low falls back", hex("73 04 DC 41"),
         "\xC3\x9C"
         "A"},
        {"utf-16be high at end falls back", hex("75 05 04 00 41 D8 41"),
         "\0A\xC3\x98"
         "A"s},
        {"utf-32be", hex("75 05 03 00 00 00 41"), "A"},
        {"utf-32be emoji", hex("75 05 03 00 01 F6 00"), "\xF0\x9F\x98\x80"},
        {"utf-32be two", hex("75 09 03 00 00 00 E9 00 00 20 AC"), "\xC3\xA9\xE2\x82\xAC"},
        {"utf-32be above range falls back", hex("75 05 03 41 42 43 44"), "ABCD"},
        {"utf-32be surrogate falls back", hex("75 05 03 00 00 D8 00"), "\0\0\xC3\x98\0"s},
        {"utf-32be ragged length falls back", hex("74 03 41 42 43"), "ABC"},
    };
    // Each input must decode to exactly one character string value holding the expected text.
    for (const auto& c : cases) {
        EXPECT_EQ(BACnetDecoder::values(c.bytes),
                  std::vector<BACnetValue>{V::characterString(c.text)})
            << c.name;
    }
}

// A failure row needs only a name and the input; the expected kind is fixed by each test.
struct FailureCase {
    const char* name;
    Bytes bytes;
};

// Truncated input ends before a header, an extended number or length, the data, or a closing tag
// is complete. The length claimed in a header is compared with the bytes that remain, so a claim
// of 4 GB fails without allocating.
TEST(BACnetDecoderTest, TruncatedInput) {
    const std::vector<FailureCase> cases{
        {"unsigned without data", hex("21")},
        {"extended number missing", hex("F9")},
        {"extended number missing before opening", hex("FE")},
        {"extended length missing", hex("25")},
        {"boolean without its extended length", hex("15")},
        {"context 1 claiming a byte it lacks", hex("1D 01")},
        {"two-octet length cut", hex("25 FE 00")},
        {"four-octet length cut", hex("25 FF 00 00 00")},
        {"real cut", hex("44 42 91")},
        {"text cut", hex("75 04 00 41 42")},
        // claims 4 GB: refused from the header alone, nothing is allocated
        {"octets claiming 4 GB", hex("65 FF FF FF FF FF 00")},
        {"context claiming 4 GB", hex("3D FF FF FF FF FF 01 02")},
        {"context claiming 64 kB", hex("3D FE FF FF 01")},
        {"opening without closing", hex("3E 21 01")},
        {"opening alone", hex("3E")},
        {"nested without closings", hex("1E 2E 3E 3F")},
        {"second value cut", hex("91 05 C4 02 00")},
    };
    for (const auto& c : cases) {
        // failureOf gives nullopt when decoding succeeds, so input that wrongly decodes also fails
        // the comparison.
        EXPECT_EQ(failureOf(c.bytes), BACnetDecodingError::Kind::truncated) << c.name;
    }
}

// Malformed input has all its bytes but breaks a rule: an application tag of 13 or more, a wrong
// length for a fixed-size kind, a bit-string unused count above 7 or nonzero with no bits, an
// enumerated value above 32 bits, or a closing tag that does not match. "application tag 13
// claiming 4 GB" comes out malformed rather than truncated, so the tag number is judged before the
// missing data.
TEST(BACnetDecoderTest, MalformedInput) {
    const std::vector<FailureCase> cases{
        {"application tag 13", hex("D1 05")},
        {"application tag 14", hex("E0")},
        {"application tag 20", hex("F1 14 05")},
        // decided from the tag alone: the 4 GB of claimed data are never looked for
        {"application tag 13 claiming 4 GB", hex("D5 FF FF FF FF FF")},
        {"null with data", hex("01 00")},
        {"unsigned without bytes", hex("20")},
        {"unsigned of 9 bytes", hex("25 09") + repeated(9, 0)},
        {"signed without bytes", hex("30")},
        {"signed of 9 bytes", hex("35 09") + repeated(9, 0)},
        {"real of 3 bytes", hex("43 42 91 00")},
        {"real of 5 bytes", hex("45 05 42 91 00 00 00")},
        {"double of 4 bytes", hex("54 3F F0 00 00")},
        {"text without character set", hex("70")},
        {"bit string without count", hex("80")},
        {"lone count not 0", hex("81 01")},
        {"count above 7", hex("82 08 FF")},
        {"enumerated without bytes", hex("90")},
        {"enumerated above 32 bits", hex("95 05 01 00 00 00 00")},
        {"enumerated of 9 bytes", hex("95 09") + repeated(9, 0)},
        {"date of 3 bytes", hex("A3 7C 01 1F")},
        {"time of 5 bytes", hex("B5 05 0C 1E 0F 32 00")},
        {"object id of 3 bytes", hex("C3 02 00 04")},
        {"object id of 5 bytes", hex("C5 05 02 00 04 D2 00")},
        {"closing for another opening", hex("3E 21 01 4F")},
        {"extended closing for another opening", hex("3E FF 14")},
        {"closing alone", hex("3F")},
        {"extended closing alone", hex("FF 14")},
        {"closing after a value", hex("21 01 3F")},
        {"malformed inside constructed", hex("3E 20 3F")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(failureOf(c.bytes), BACnetDecodingError::Kind::malformed) << c.name;
    }
}

// The result is 2 * depth + 2 bytes; nested(2) is 0E 0E 21 07 0F 0F.
Bytes nested(std::size_t depth) {
    // opening tag 0 (0E) and closing tag 0 (0F), with an unsigned 7 in the middle
    return repeated(depth, 0x0E) + hex("21 07") + repeated(depth, 0x0F);
}

// 24 levels of nesting decode in full, and a 25th opening is refused as malformed.
TEST(BACnetDecoderTest, NestingLimit) {
    const auto deepest = BACnetDecoder::values(nested(24));
    ASSERT_EQ(deepest.size(), 1u);
    const BACnetValue* level = &deepest[0];
    // Walks down the 24 constructed levels, each holding exactly one value; ASSERT stops before a
    // null pointer is dereferenced.
    for (int i = 0; i < 24; ++i) {
        const auto* c = level->as<V::Constructed>();
        ASSERT_NE(c, nullptr) << i;
        ASSERT_EQ(c->values.size(), 1u) << i;
        level = &c->values[0];
    }
    EXPECT_EQ(*level, V::unsignedInteger(7));

    EXPECT_EQ(failureOf(nested(25)), BACnetDecodingError::Kind::malformed);
    // only the 25th opening is refused, also when its closing tags never come
    EXPECT_EQ(failureOf(repeated(25, 0x0E)), BACnetDecodingError::Kind::malformed);
    // With 24 openings and nothing after them, the depth limit is never reached, so the only fault
    // left is the missing closings.
    EXPECT_EQ(failureOf(repeated(24, 0x0E)), BACnetDecodingError::Kind::truncated);
    // depth counts nesting, not siblings: 30 constructed values side by side decode
    Bytes siblings;
    // Thirty empty constructed values, each an opening and closing tag 3.
    for (int i = 0; i < 30; ++i) {
        siblings = siblings + hex("3E 3F");
    }
    // 31 is the one nested value plus the 30 siblings. Once the nested value is closed the depth
    // drops back to zero, so the siblings never build up depth.
    EXPECT_EQ(BACnetDecoder::values(nested(24) + siblings).size(), 31u);
}

// readValue consumes one complete value, closing tag included, and leaves the offset just after
// it.
TEST(BACnetDecoderTest, ReadValueStepsThroughTheBytes) {
    const Bytes bytes = hex("3E 21 01 3F 91 05");
    BACnetDecoder decoder(bytes);
    EXPECT_EQ(decoder.readValue(), V::constructed(3, {V::unsignedInteger(1)}));
    // "3E 21 01 3F" is four bytes, so the second value starts at offset 4.
    EXPECT_EQ(decoder.offset(), 4u);
    EXPECT_EQ(decoder.readValue(), V::enumerated(5));
    EXPECT_TRUE(decoder.isAtEnd());
    // At the end, readValues gives an empty list while readValue throws, because a single value is
    // required.
    EXPECT_TRUE(decoder.readValues().empty());
    EXPECT_THROW(decoder.readValue(), BACnetDecodingError);
}

}  // namespace
}  // namespace delver
