/*
 * Tests for BACnetEncoder, the inverse of the decoder: tag header forms, opening and closing tags,
 * context primitives, every value kind, joining values, and refusing data too long for the length
 * field. Several tables use the same bytes as the decoder tests, such as the nested value, so both
 * sides agree on one encoding. An encoder collects the output of successive append calls, and
 * bytes() returns everything written so far. The last test maps 4 GiB of unused address space with
 * mmap to make a view that is too long without filling memory.
 */
#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "protocol/BACnetEncoder.h"
#include "tests/protocol/HexBytes.h"

namespace delver {
namespace {

using namespace test;
using V = BACnetValue;

// One header case: tag number, class, the data to append and the header expected before that data.
struct TagCase {
    const char* name;
    std::uint8_t number;
    bool context;
    Bytes data;
    Bytes header;  // expected bytes before the data
};

// The cases check the boundaries of each length form: lengths 0 to 4 fit in the LVT, 5 to 253 take
// one length octet, 254 to 65535 take FE and two octets, and larger lengths take FF and four
// octets. Tag numbers 0 to 14 fit in the high nibble, and 15 and above use nibble F plus a number
// octet.
TEST(BACnetEncoderTest, AppendTagHeaderForms) {
    const std::vector<TagCase> cases{
        // tag 3, context (0x08), LVT = length 2
        {"short context", 3, true, hex("01 02"), hex("3A")},
        // application tag 6, LVT 0: nothing follows
        {"empty application", 6, false, {}, hex("60")},
        {"four bytes", 6, false, repeated(4, 0xAA), hex("64")},
        // LVT 5, then one length octet 05
        {"five bytes", 3, true, hex("01 02 03 04 05"), hex("3D 05")},
        {"253 bytes", 3, true, repeated(253, 0), hex("3D FD")},
        // octet 254 announces a two-octet length: 0x00FE
        {"254 bytes", 3, true, repeated(254, 0), hex("3D FE 00 FE")},
        {"300 bytes", 3, true, repeated(300, 0), hex("3D FE 01 2C")},
        {"65535 bytes", 3, true, repeated(65535, 0), hex("3D FE FF FF")},
        // octet 255 announces a four-octet length: 0x00010000
        {"65536 bytes", 3, true, repeated(65536, 0), hex("3D FF 00 01 00 00")},
        {"70000 bytes", 3, true, repeated(70000, 0), hex("3D FF 00 01 11 70")},
        // nibble 15 means the tag number follows: F, class 8, LVT 1, then 0x14 = 20
        {"tag 20", 20, true, hex("07"), hex("F9 14")},
        {"tag 14 still fits", 14, true, hex("07"), hex("E9")},
        {"tag 15 extended", 15, true, hex("07"), hex("F9 0F")},
        {"tag 255", 255, false, hex("07"), hex("F1 FF")},
        // extended number comes before the extended length
        {"tag 20, 5 bytes", 20, true, repeated(5, 1), hex("FD 14 05")},
        {"tag 200, 300 bytes", 200, true, repeated(300, 1), hex("FD C8 FE 01 2C")},
    };
    // The expected output is the header followed by the unchanged data, so appendTag copies the
    // data right after the header.
    for (const auto& c : cases) {
        BACnetEncoder encoder;
        encoder.appendTag(c.number, c.context, c.data);
        EXPECT_EQ(encoder.bytes(), c.header + c.data) << c.name;
    }
}

// An opening tag is the number nibble with the class bit and LVT 6 (0E for tag 0), and a closing
// tag uses LVT 7 (0F). Tags from 15 upward become FE or FF followed by the number octet.
TEST(BACnetEncoderTest, OpeningAndClosingTags) {
    struct Case {
        std::uint8_t number;
        Bytes opening, closing;
    };
    const std::vector<Case> cases{
        {0, hex("0E"), hex("0F")},        {3, hex("3E"), hex("3F")},
        {14, hex("EE"), hex("EF")},       {15, hex("FE 0F"), hex("FF 0F")},
        {20, hex("FE 14"), hex("FF 14")}, {255, hex("FE FF"), hex("FF FF")},
    };
    for (const auto& c : cases) {
        BACnetEncoder opening, closing;
        opening.appendOpening(c.number);
        closing.appendClosing(c.number);
        EXPECT_EQ(opening.bytes(), c.opening) << int(c.number);
        EXPECT_EQ(closing.bytes(), c.closing) << int(c.number);
    }
}

// All calls write into one encoder, so the expected bytes are the encodings joined in call order.
// Unsigned values use the fewest big-endian octets: 4194303 = 0x3FFFFF takes three, giving LVT 3
// and header 1B, while ~0 needs eight and so an extended length 08.
TEST(BACnetEncoderTest, ContextPrimitives) {
    BACnetEncoder encoder;
    encoder.appendContextUnsigned(0, 0);                        // 09 00
    encoder.appendContextUnsigned(1, 77);                       // 19 4D (object-name)
    encoder.appendContextUnsigned(1, 4194303);                  // 1B 3F FF FF
    encoder.appendContextUnsigned(2, ~0ull);                    // 2D 08 FF x8
    encoder.appendContextObjectID(0, {ObjectType::device, 1});  // 0C 02 00 00 01
    encoder.appendContextBytes(9, {});                          // 98
    encoder.appendContextBytes(20, hex("01 02"));               // FA 14 01 02
    EXPECT_EQ(encoder.bytes(), hex("09 00  19 4D  1B 3F FF FF  2D 08 FF FF FF FF FF FF FF FF"
                                   "0C 02 00 00 01  98  FA 14 01 02"));
}

// One value case: a name, the value and its full encoding.
struct ValueCase {
    const char* name;
    BACnetValue value;
    Bytes bytes;
};

// Signed values use the shortest two's complement. 128 needs 00 80 because 80 alone would read as
// -128, and -129 is FF 7F. Unsigned 2^32 needs five octets, so its length moves to an extended
// octet 05.
std::vector<ValueCase> applicationValueCases() {
    return {
        {"null", V::null(), hex("00")},
        // boolean lives in the LVT: 0x10 | 1
        {"true", V::boolean(true), hex("11")},
        {"false", V::boolean(false), hex("10")},
        {"unsigned 0", V::unsignedInteger(0), hex("21 00")},
        {"unsigned 256", V::unsignedInteger(256), hex("22 01 00")},
        {"unsigned 2^32", V::unsignedInteger(1ull << 32), hex("25 05 01 00 00 00 00")},
        {"unsigned max", V::unsignedInteger(~0ull), hex("25 08 FF FF FF FF FF FF FF FF")},
        {"signed -1", V::signedInteger(-1), hex("31 FF")},
        {"signed 128", V::signedInteger(128), hex("32 00 80")},
        {"signed -129", V::signedInteger(-129), hex("32 FF 7F")},
        {"signed min", V::signedInteger(std::numeric_limits<std::int64_t>::min()),
         hex("35 08 80 00 00 00 00 00 00 00")},
        // 1.0f = 0x3F800000
        {"real 1", V::real(1.0f), hex("44 3F 80 00 00")},
        // 72.5 = 1.1328125 x 2^6: sign 0, exponent 133, fraction 0x110000
        {"real 72.5", V::real(72.5f), hex("44 42 91 00 00")},
        {"real 21.5", V::real(21.5f), hex("44 41 AC 00 00")},
        {"real -0", V::real(-0.0f), hex("44 80 00 00 00")},
        {"double 1", V::doubleReal(1.0), hex("55 08 3F F0 00 00 00 00 00 00")},
        {"double -2.5", V::doubleReal(-2.5), hex("55 08 C0 04 00 00 00 00 00 00")},
        {"empty octets", V::octetString({}), hex("60")},
        {"five octets", V::octetString(hex("01 02 03 04 05")), hex("65 05 01 02 03 04 05")},
        // character set 00 (UTF-8) counts in the length
        {"text AB", V::characterString("AB"), hex("73 00 41 42")},
        {"text ABC", V::characterString("ABC"), hex("74 00 41 42 43")},
        {"text ABCD", V::characterString("ABCD"), hex("75 05 00 41 42 43 44")},
        {"empty text", V::characterString(""), hex("71 00")},
        {"text e-acute", V::characterString("\xC3\xA9"), hex("73 00 C3 A9")},
        // 3 bits: 5 unused; 101 in the top bits = A0
        {"bits 101", V::bitString({{true, false, true}}), hex("82 05 A0")},
        {"no bits", V::bitString({}), hex("81 00")},
        // status flags with only fault set
        {"status fault", V::bitString({{false, true, false, false}}), hex("82 04 40")},
        {"eight bits", V::bitString({std::vector<bool>(8, true)}), hex("82 00 FF")},
        {"nine bits", V::bitString({{true, false, false, false, false, false, false, false, true}}),
         hex("83 07 80 80")},
        {"enumerated 0", V::enumerated(0), hex("91 00")},
        {"enumerated 256", V::enumerated(256), hex("92 01 00")},
        {"enumerated max", V::enumerated(0xFFFFFFFFu), hex("94 FF FF FF FF")},
        // 2024-01-31, a Wednesday: year 124 = 0x7C
        {"date", V::date({124, 1, 31, 3}), hex("A4 7C 01 1F 03")},
        {"unspecified date", V::date({}), hex("A4 FF FF FF FF")},
        {"time", V::time({12, 30, 15, 50}), hex("B4 0C 1E 0F 32")},
        // device (8) << 22 | 1234 = 0x020004D2
        {"device 1234", V::objectID({ObjectType::device, 1234}), hex("C4 02 00 04 D2")},
    };
}

// Context, constructed and nested values; the nested bytes match the decoder's table.
std::vector<ValueCase> structuredValueCases() {
    return {
        {"context", V::context(4, hex("01 02 03 04 05")), hex("4D 05 01 02 03 04 05")},
        {"empty context", V::context(0, {}), hex("08")},
        {"context tag 20", V::context(20, hex("07")), hex("F9 14 07")},
        {"constructed", V::constructed(3, {V::unsignedInteger(1)}), hex("3E 21 01 3F")},
        {"empty constructed 20", V::constructed(20, {}), hex("FE 14 FF 14")},
        {"nested",
         V::constructed(1,
                        {V::context(2, hex("55")), V::constructed(4, {V::real(21.5f), V::null()})}),
         hex("1E 29 55 4E 44 41 AC 00 00 00 4F 1F")},
    };
}

TEST(BACnetEncoderTest, AppendsEveryValueKind) {
    // Each case runs in a fresh encoder, so the output holds only that value's bytes.
    for (const auto& cases : {applicationValueCases(), structuredValueCases()}) {
        for (const auto& c : cases) {
            BACnetEncoder encoder;
            encoder.append(c.value);
            EXPECT_EQ(encoder.bytes(), c.bytes) << c.name;
        }
    }
}

// An empty list encodes to nothing. appendAll adds after what is already written rather than
// replacing it, so the null written first stays in front.
TEST(BACnetEncoderTest, EncodeJoinsValuesInOrder) {
    EXPECT_TRUE(BACnetEncoder::encode({}).empty());
    const std::vector<BACnetValue> values{V::boolean(true), V::enumerated(5), V::null()};
    EXPECT_EQ(BACnetEncoder::encode(values), hex("11 91 05 00"));
    BACnetEncoder encoder;
    encoder.append(V::null());
    encoder.appendAll(values);
    EXPECT_EQ(encoder.bytes(), hex("00 11 91 05 00"));
}

// encodeUInt32 always writes four octets, even for 0, unlike the shortest form used for unsigned
// values.
TEST(BACnetEncoderTest, EncodeUInt32IsBigEndian) {
    EXPECT_EQ(encodeUInt32(0x020004D2u), hex("02 00 04 D2"));
    EXPECT_EQ(encodeUInt32(0), hex("00 00 00 00"));
}

// A datum the 4-octet length cannot express is refused before anything is written. The view is
// backed by reserved, never-touched pages, so the test costs no memory.
TEST(BACnetEncoderTest, RefusesDataLongerThanTheLengthFieldCanSay) {
    // 2^32 is one more than the largest length, 0xFFFFFFFF, that four octets can hold.
    const std::size_t size = std::size_t{1} << 32;
    // Read-only, private pages with MAP_NORESERVE reserve address space without backing it, and
    // since the encoder throws before copying the pages are never touched.
    void* pages =
        mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (pages == MAP_FAILED) {
        GTEST_SKIP() << "cannot reserve 4 GiB of address space";
    }
    const ByteView huge(static_cast<const std::uint8_t*>(pages), size);
    BACnetEncoder encoder;
    // Writing an opening tag first shows that a refused append leaves earlier output as it was.
    encoder.appendOpening(1);
    EXPECT_THROW(encoder.appendTag(6, false, huge), std::length_error);
    EXPECT_THROW(encoder.appendContextBytes(2, huge), std::length_error);
    // Only 1E, the opening of tag 1, remains: neither refused call wrote a partial header.
    EXPECT_EQ(encoder.bytes(), hex("1E"));
    // EXPECT failures do not return early, so the mapping is always released here.
    munmap(pages, size);
}

}  // namespace
}  // namespace delver
