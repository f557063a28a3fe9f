// What one decoded answer may hold: the number of values is capped, so that a segmented answer
// of millions of 1-byte values is refused instead of growing into hundreds of megabytes, while
// the largest real answers decode whole.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "protocol/BACnetDecoder.h"
#include "protocol/DecodingError.h"
#include "protocol/ServiceCodecProperty.h"
#include "protocol/ServiceCodecPropertyMultiple.h"
#include "tests/protocol/HexBytes.h"

namespace delver {
namespace {

using namespace test;
using Failure = BACnetDecodingError::Kind;

// The largest answer the engine assembles from segments.
constexpr std::size_t largestAnswer = 4'000'000;
constexpr std::size_t cap = BACnetDecoder::maxValues;

std::optional<Failure> failureOf(const std::function<void(ByteView)>& decode, const Bytes& bytes) {
    try {
        decode(bytes);
    } catch (const BACnetDecodingError& error) {
        return error.kind();
    }
    return std::nullopt;
}

void decodeValues(ByteView bytes) {
    BACnetDecoder::values(bytes);
}

// `piece` again and again until `size` bytes are filled.
Bytes filled(const Bytes& piece, std::size_t size) {
    Bytes out;
    out.reserve(size);
    while (out.size() + piece.size() <= size) {
        out.insert(out.end(), piece.begin(), piece.end());
    }
    return out;
}

// Every value of the trees, those inside constructed values included.
std::size_t countOf(const std::vector<BACnetValue>& values) {
    std::size_t count = 0;
    for (const auto& value : values) {
        ++count;
        if (const auto* constructed = value.as<BACnetValue::Constructed>()) {
            count += countOf(constructed->values);
        }
    }
    return count;
}

TEST(DecodedValueLimitTest, TheCapIsCountedOverTheWholeTree) {
    // a constructed value counts itself and what it holds: opening [3], cap - 1 nulls (00),
    // closing [3] is exactly the cap and decodes, one null more is refused
    const Bytes wrapped = hex("3E") + repeated(cap - 1, 0x00) + hex("3F");
    BACnetDecoder decoder(wrapped);
    const auto tree = decoder.readValues();
    EXPECT_EQ(countOf(tree), cap);
    EXPECT_EQ(decoder.valueCount(), cap);
    EXPECT_EQ(failureOf(decodeValues, hex("3E") + repeated(cap, 0x00) + hex("3F")),
              Failure::malformed);
    // the value past the cap is refused before it is read, whatever it would have been
    EXPECT_EQ(failureOf(decodeValues, repeated(cap, 0x00) + hex("21")), Failure::malformed);
}

TEST(DecodedValueLimitTest, LargestAnswerOfTinyValuesIsRefused) {
    const struct {
        const char* name;
        Bytes piece;
    } pieces[] = {
        {"nulls", hex("00")},
        {"empty character strings", hex("71 00")},
        {"empty constructed values", hex("0E 0F")},
    };
    for (const auto& piece : pieces) {
        SCOPED_TRACE(piece.name);
        EXPECT_EQ(failureOf(decodeValues, filled(piece.piece, largestAnswer)), Failure::malformed);
    }
}

TEST(DecodedValueLimitTest, ServiceDecodersRefuseTheLargestAnswerOfTinyValues) {
    // nulls as the value list of a ReadProperty-ACK: [0] AI 1, [1] 85, open [3]
    const Bytes ack =
        hex("0C 00 00 00 01 19 55 3E") + repeated(largestAnswer - 9, 0x00) + hex("3F");
    EXPECT_EQ(failureOf(ServiceCodec::decodeReadPropertyAck, ack), Failure::malformed);
    // a ReadPropertyMultiple-ACK of empty results: [0] AI 1, open [1], then per result [2] 85,
    // open [4], close [4]
    const Bytes results =
        hex("0C 00 00 00 01 1E") + filled(hex("29 55 4E 4F"), largestAnswer - 7) + hex("1F");
    EXPECT_EQ(failureOf(ServiceCodec::decodeReadPropertyMultipleAck, results), Failure::malformed);
}

TEST(DecodedValueLimitTest, LargestRealAnswersDecodeWhole) {
    // an object list of 100,000 analog inputs read whole: [0] device 1, [1] object-list (4C),
    // open [3], 100,000 application object identifiers (C4 00 ...), close [3]
    constexpr std::uint32_t objectCount = 100'000;
    Bytes ack = hex("0C 02 00 00 01 19 4C 3E");
    for (std::uint32_t i = 0; i < objectCount; ++i) {
        ack.insert(ack.end(), {0xC4, 0x00, static_cast<std::uint8_t>(i >> 16),
                               static_cast<std::uint8_t>(i >> 8), static_cast<std::uint8_t>(i)});
    }
    ack.push_back(0x3F);
    const auto decoded = ServiceCodec::decodeReadPropertyAck(ack);
    ASSERT_EQ(decoded.values.size(), objectCount);
    EXPECT_EQ(decoded.values.back().asObjectID(),
              (ObjectID{ObjectType::analogInput, objectCount - 1}));

    // 2,000 objects of ten properties with one value each in one ReadPropertyMultiple-ACK
    Bytes multiple;
    for (int object = 0; object < 2000; ++object) {
        multiple.insert(multiple.end(), {0x0C, 0x00, 0x00, 0x00, 0x01, 0x1E});
        for (std::uint8_t property = 0; property < 10; ++property) {
            multiple.insert(multiple.end(), {0x29, property, 0x4E, 0x91, 0x01, 0x4F});
        }
        multiple.push_back(0x1F);
    }
    const auto results = ServiceCodec::decodeReadPropertyMultipleAck(multiple);
    ASSERT_EQ(results.size(), 2000u);
    EXPECT_EQ(results.back().results.size(), 10u);
}

}  // namespace
}  // namespace delver
