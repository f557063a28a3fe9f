/*
 * Tests for the protocol's value types. ObjectType keeps only its low 10 bits. ObjectID packs the
 * type into the high 10 bits and the instance into the low 22, and sorts by that packed number.
 * The integer codec writes the shortest big-endian form and decodes 1 to 8 bytes. Also covered:
 * BACnetValue equality by kind and content, and equality and hashing of PropertyReference and
 * BACnetDecodingError.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

#include "protocol/BACnetValue.h"
#include "protocol/DecodingError.h"
#include "protocol/IntegerCodec.h"
#include "protocol/PropertyReference.h"

namespace delver {
namespace {

TEST(ObjectTypeTest, KeepsLowTenBits) {
    // 1024 is 2^10, so only the bits above the low ten are set and the raw value wraps to 0; 1030
    // keeps 6.
    EXPECT_EQ(ObjectType(1024).rawValue(), 0);
    EXPECT_EQ(ObjectType(1030).rawValue(), 6);
    EXPECT_TRUE(ObjectType::binaryOutput.isBinary());
    EXPECT_FALSE(ObjectType::analogValue.isBinary());
    EXPECT_FALSE(ObjectType(6).isBinary());
}

TEST(ObjectIDTest, InstanceKeepsLow22Bits) {
    // 4194304 is 2^22 and wraps to instance 0; 4194303 (2^22 − 1) is the largest instance kept.
    EXPECT_EQ(ObjectID(ObjectType::device, 4194304).instance(), 0u);
    EXPECT_EQ(ObjectID(ObjectType::device, 4194303).instance(), 4194303u);
}

TEST(ObjectIDTest, PackedForm) {
    // device (8) × 2^22 + 1234 = 0x020004D2
    EXPECT_EQ(ObjectID(ObjectType::device, 1234).packed(), 0x020004D2u);
    // All 32 bits set splits into type 1023 (ten ones) and instance 4194303 (22 ones).
    const auto all = ObjectID::fromPacked(0xFFFFFFFFu);
    EXPECT_EQ(all.type().rawValue(), 1023);
    EXPECT_EQ(all.instance(), 4194303u);
}

TEST(ObjectIDTest, OrdersByPackedForm) {
    std::vector<ObjectID> ids{{ObjectType::analogValue, 5},
                              {ObjectType::analogInput, 9},
                              {ObjectType::device, 1},
                              {ObjectType::analogInput, 2}};
    // Type sits in the high bits, so sorting groups by type first and then by instance; device 1
    // sorts last despite its small instance.
    std::sort(ids.begin(), ids.end());
    const std::vector<ObjectID> expected{{ObjectType::analogInput, 2},
                                         {ObjectType::analogInput, 9},
                                         {ObjectType::analogValue, 5},
                                         {ObjectType::device, 1}};
    EXPECT_EQ(ids, expected);
}

struct UnsignedCase {
    std::uint64_t value;
    Bytes bytes;
};

TEST(IntegerCodecTest, ShortestUnsigned) {
    // Big-endian with no leading zero bytes, except that 0 still takes one byte.
    const std::vector<UnsignedCase> cases{
        {0, {0x00}},
        {255, {0xFF}},
        {256, {0x01, 0x00}},
        {4194303, {0x3F, 0xFF, 0xFF}},
        {std::numeric_limits<std::uint64_t>::max(), Bytes(8, 0xFF)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(encodeUnsigned(c.value), c.bytes) << c.value;
        EXPECT_EQ(decodeUnsigned(c.bytes), c.value) << c.value;
    }
}

struct SignedCase {
    std::int64_t value;
    Bytes bytes;
};

TEST(IntegerCodecTest, ShortestSigned) {
    Bytes max{0x7F};
    max.insert(max.end(), 7, 0xFF);
    // Two's complement in the fewest bytes: 128 needs 00 80 because 0x80 alone decodes as -128,
    // and -129 needs FF 7F.
    const std::vector<SignedCase> cases{
        {0, {0x00}},
        {-1, {0xFF}},
        {127, {0x7F}},
        {128, {0x00, 0x80}},
        {-128, {0x80}},
        {-129, {0xFF, 0x7F}},
        {std::numeric_limits<std::int64_t>::max(), max},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(encodeSigned(c.value), c.bytes) << c.value;
        EXPECT_EQ(decodeSigned(c.bytes), c.value) << c.value;
    }
}

TEST(IntegerCodecTest, DecodingNeedsOneToEightBytes) {
    EXPECT_FALSE(decodeUnsigned(Bytes{}));
    EXPECT_FALSE(decodeUnsigned(Bytes(9, 0)));
    EXPECT_FALSE(decodeSigned(Bytes{}));
    EXPECT_FALSE(decodeSigned(Bytes(9, 0)));
    // Leading zero bytes are accepted when decoding, and the sign comes from the first byte: FF FE
    // is -2, 00 FF is 255.
    EXPECT_EQ(decodeUnsigned(Bytes{0x00, 0x00, 0x00, 0x2A}), 42u);
    EXPECT_EQ(decodeSigned(Bytes{0xFF, 0xFE}), -2);
    EXPECT_EQ(decodeSigned(Bytes{0x00, 0xFF}), 255);
}

TEST(BACnetValueTest, Equality) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Reals compare as floats do: NaN never equals itself and +0 equals −0. Kind is part of
    // equality, so unsigned 1 differs from enumerated 1.
    EXPECT_NE(BACnetValue::real(nan), BACnetValue::real(nan));
    EXPECT_EQ(BACnetValue::real(0.0f), BACnetValue::real(-0.0f));
    EXPECT_NE(BACnetValue::unsignedInteger(1), BACnetValue::enumerated(1));
    const auto c3 = BACnetValue::constructed(3, {BACnetValue::null()});
    EXPECT_EQ(c3, BACnetValue::constructed(3, {BACnetValue::null()}));
    EXPECT_NE(c3, BACnetValue::constructed(4, {BACnetValue::null()}));
    EXPECT_NE(BACnetValue::context(1, {0x01}), BACnetValue::context(2, {0x01}));
    EXPECT_NE(BACnetValue::octetString({1, 2}), BACnetValue::octetString({1, 2, 3}));
}

TEST(BACnetValueTest, CharacterStringsCompareByCanonicalEquivalence) {
    // "é" precomposed (U+00E9) and as "e" + combining acute (U+0301).
    EXPECT_EQ(BACnetValue::characterString("caf\xC3\xA9"),
              BACnetValue::characterString("cafe\xCC\x81"));
    // Equivalence only joins different encodings of the same character; an accent is never
    // dropped.
    EXPECT_NE(BACnetValue::characterString("cafe"), BACnetValue::characterString("caf\xC3\xA9"));
}

TEST(BACnetValueTest, KindOrderFollowsApplicationTags) {
    // Kind numbers are fixed: objectID is 11 and null is 14, the number ValueParseTest's describe
    // prints.
    EXPECT_EQ(BACnetValue::boolean(true).kind(), BACnetValue::Kind::boolean);
    EXPECT_EQ(static_cast<int>(BACnetValue::objectID({}).kind()), 11);
    EXPECT_EQ(BACnetValue::null().kind(), BACnetValue::Kind::null);
    EXPECT_EQ(static_cast<int>(BACnetValue::null().kind()), 14);
}

TEST(PropertyReferenceTest, AbsentIndexDiffersFromIndexZero) {
    // An absent index names the whole property, while index 0 is a distinct reference. They differ
    // in both equality and hash, and the set keeps them apart but drops the repeated whole.
    const PropertyReference whole{PropertyID::objectList, std::nullopt};
    const PropertyReference length{PropertyID::objectList, 0u};
    EXPECT_NE(whole, length);
    EXPECT_NE(std::hash<PropertyReference>{}(whole), std::hash<PropertyReference>{}(length));
    std::unordered_set<PropertyReference> set{whole, length, whole};
    EXPECT_EQ(set.size(), 2u);
}

TEST(DecodingErrorTest, EqualityAndHashingByCase) {
    const auto truncated = BACnetDecodingError::truncated();
    const auto malformed = BACnetDecodingError::malformed();
    // Errors compare and hash by their case alone, so two truncated() values are interchangeable
    // as set keys.
    EXPECT_EQ(truncated, BACnetDecodingError::truncated());
    EXPECT_NE(truncated, malformed);
    EXPECT_EQ(std::hash<BACnetDecodingError>{}(truncated),
              std::hash<BACnetDecodingError>{}(BACnetDecodingError::truncated()));
    const std::unordered_set<BACnetDecodingError> set{truncated, malformed, truncated};
    EXPECT_EQ(set.size(), 2u);
}

}  // namespace
}  // namespace delver
