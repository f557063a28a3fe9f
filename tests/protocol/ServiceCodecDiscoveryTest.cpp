/*
 * Tests the Who-Is and I-Am codecs. Who-Is carries either no limits at all or both limits, as
 * context tags 0 and 1. encodeWhoIs writes nothing when either limit is missing. decodeWhoIs gives
 * nothing for empty input and refuses malformed ranges. I-Am is four application-tagged values in
 * a fixed order: device identifier, unsigned max APDU, enumerated segmentation and unsigned
 * vendor. Decoding checks each tag type and keeps the low 32 bits of wide numbers.
 */
#include <gtest/gtest.h>

#include "protocol/DecodingError.h"
#include "protocol/IAm.h"
#include "protocol/ServiceCodecDiscovery.h"
#include "tests/protocol/HexBytes.h"

namespace delver {
namespace {

using namespace test;
using ServiceCodec::WhoIsLimits;
using Failure = BACnetDecodingError::Kind;

// Takes the decoder and its input separately, so a plain function such as
// ServiceCodec::decodeWhoIs can be passed by name. Returns the kind of a thrown
// BACnetDecodingError, or nothing when decoding succeeds.
template <typename Decode>
std::optional<Failure> failureOf(Decode decode, const Bytes& bytes) {
    try {
        decode(bytes);
    } catch (const BACnetDecodingError& error) {
        return error.kind();
    }
    return std::nullopt;
}

TEST(WhoIsTest, Encode) {
    // A limit without its partner is not sent: the request then carries no limits at all and
    // encodes to nothing.
    EXPECT_TRUE(ServiceCodec::encodeWhoIs(std::nullopt, std::nullopt).empty());
    EXPECT_TRUE(ServiceCodec::encodeWhoIs(5u, std::nullopt).empty());
    EXPECT_TRUE(ServiceCodec::encodeWhoIs(std::nullopt, 5u).empty());
    // [0] 1 byte 00; [1] 3 bytes 3F FF FF
    EXPECT_EQ(ServiceCodec::encodeWhoIs(0u, 4194303u), hex("09 00 1B 3F FF FF"));
    EXPECT_EQ(ServiceCodec::encodeWhoIs(100u, 300u), hex("09 64 1A 01 2C"));
}

TEST(WhoIsTest, Decode) {
    struct Case {
        const char* name;
        Bytes bytes;
        std::optional<WhoIsLimits> limits;
    };
    const std::vector<Case> cases{
        {"no limits", {}, std::nullopt},
        {"whole range", hex("09 00 1B 3F FF FF"), WhoIsLimits{0, 4194303}},
        {"one instance", hex("09 05 19 05"), WhoIsLimits{5, 5}},
        // eight bytes are allowed for each limit
        {"long form", hex("0D 08 00 00 00 00 00 00 00 05 19 07"), WhoIsLimits{5, 7}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ServiceCodec::decodeWhoIs(c.bytes), c.limits) << c.name;
    }
}

TEST(WhoIsTest, DecodeRefusals) {
    struct Case {
        const char* name;
        Bytes bytes;
        Failure failure;
    };
    // 0x400000 is 2^22, one past the largest instance, so it is refused. The limits must be
    // context tags 0 then 1 with low not above high, and each must hold 1 to 8 bytes.
    const std::vector<Case> cases{
        {"high below low", hex("09 05 19 04"), Failure::malformed},
        {"high above the largest instance", hex("09 00 1B 40 00 00"), Failure::malformed},
        {"low above the largest instance", hex("0B 40 00 00 1B 40 00 00"), Failure::malformed},
        {"only the low limit", hex("09 00"), Failure::malformed},
        {"limits swapped", hex("19 05 09 01"), Failure::malformed},
        {"three values", hex("09 00 19 05 29 01"), Failure::malformed},
        {"application numbers", hex("21 00 21 05"), Failure::malformed},
        {"empty limit", hex("08 19 05"), Failure::malformed},
        {"nine-byte limit", hex("0D 09 00 00 00 00 00 00 00 00 05 19 05"), Failure::malformed},
        {"cut short", hex("09 00 1B 3F FF"), Failure::truncated},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(failureOf(ServiceCodec::decodeWhoIs, c.bytes), c.failure) << c.name;
    }
}

TEST(IAmTest, Encode) {
    // device 1234, unsigned 1476 (05 C4), enumerated 0, unsigned 7
    EXPECT_EQ((IAm{{ObjectType::device, 1234}, 1476, 0, 7}.encode()),
              hex("C4 02 00 04 D2 22 05 C4 91 00 21 07"));
    // Max APDU 50 fits one byte (21 32), while vendor 260 needs two bytes (22 01 04).
    EXPECT_EQ((IAm{{ObjectType::device, 4194303}, 50, 3, 260}.encode()),
              hex("C4 02 3F FF FF 21 32 91 03 22 01 04"));
}

TEST(IAmTest, Decode) {
    struct Case {
        const char* name;
        Bytes bytes;
        IAm iAm;
    };
    const ObjectID device1234{ObjectType::device, 1234};
    const std::vector<Case> cases{
        {"plain", hex("C4 02 00 04 D2 22 05 C4 91 00 21 07"), {device1234, 1476, 0, 7}},
        {"extra values ignored",
         hex("C4 02 00 04 D2 22 05 C4 91 03 21 07 75 03 00 41 42"),
         {device1234, 1476, 3, 7}},
        // 2^32 + 1476 and 2^64 - 1 keep their low 32 bits
        {"wide numbers cut",
         hex("C4 02 00 04 D2 25 05 01 00 00 05 C4 91 01 25 08 FF FF FF FF FF FF FF FF"),
         {device1234, 1476, 1, 0xFFFFFFFFu}},
        {"segmentation in 4 bytes",
         hex("C4 02 00 04 D2 21 32 94 00 00 00 02 21 00"),
         {device1234, 50, 2, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IAm::decode(c.bytes), c.iAm) << c.name;
    }
}

TEST(IAmTest, DecodeRefusals) {
    struct Case {
        const char* name;
        Bytes bytes;
        Failure failure;
    };
    const std::vector<Case> cases{
        {"analog-input instead of device", hex("C4 00 00 04 D2 22 05 C4 91 00 21 07"),
         Failure::malformed},
        {"three values", hex("C4 02 00 04 D2 22 05 C4 91 00"), Failure::malformed},
        {"max APDU as enumerated", hex("C4 02 00 04 D2 92 05 C4 91 00 21 07"), Failure::malformed},
        {"segmentation as unsigned", hex("C4 02 00 04 D2 22 05 C4 21 00 21 07"),
         Failure::malformed},
        {"vendor as signed", hex("C4 02 00 04 D2 22 05 C4 91 00 31 07"), Failure::malformed},
        {"device in a context tag", hex("0C 02 00 04 D2 22 05 C4 91 00 21 07"), Failure::malformed},
        {"nothing", {}, Failure::malformed},
        {"cut short", hex("C4 02 00 04 D2 22 05 C4 91 00 21"), Failure::truncated},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(failureOf(IAm::decode, c.bytes), c.failure) << c.name;
    }
}

}  // namespace
}  // namespace delver
