/*
 * Checks the single-property services: ReadProperty requests and acknowledgements, WriteProperty
 * requests, and the ServiceFields helpers contextUnsigned and contextObjectID, which pull numbers
 * and object identifiers out of decoded context values. Request encoding is checked twice. Once it
 * writes into a new byte vector, and once into a caller's fixed-size span whose unused octets must
 * stay untouched. Decoders must give back the encoded structure and ignore trailing values after
 * the fields they need. They throw BACnetDecodingError of kind malformed for wrong tags or widths
 * and truncated for input cut short.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <span>

#include "protocol/DecodingError.h"
#include "protocol/ServiceCodecProperty.h"
#include "protocol/ServiceFields.h"
#include "tests/protocol/HexBytes.h"

namespace delver {
namespace {

using namespace test;
using V = BACnetValue;
using Failure = BACnetDecodingError::Kind;
using ServiceCodec::ReadPropertyAck;
using ServiceCodec::ReadPropertyRequest;

// Runs decode on bytes and gives the kind of a thrown BACnetDecodingError, or nullopt when nothing
// is thrown.
template <typename Decode>
std::optional<Failure> failureOf(Decode decode, const Bytes& bytes) {
    try {
        decode(bytes);
    } catch (const BACnetDecodingError& error) {
        return error.kind();
    }
    return std::nullopt;
}

const ObjectID device1{ObjectType::device, 1};
const ObjectID analogInput1{ObjectType::analogInput, 1};
const ObjectID analogValue3{ObjectType::analogValue, 3};

TEST(ServiceFieldsTest, ContextNumbersAndObjects) {
    // contextUnsigned gives a value when the context value has the asked tag and its one to eight
    // octets hold a number that fits 32 bits. Leading zero octets are allowed, so eight octets
    // give 371. 01 00 00 00 00 is 2^32 and is refused, as are nine octets, no octets, another tag
    // and an application value.
    EXPECT_EQ(ServiceCodec::contextUnsigned(V::context(1, hex("4D")), 1), 77u);
    EXPECT_EQ(ServiceCodec::contextUnsigned(V::context(1, hex("00 00 00 00 00 00 01 73")), 1),
              371u);
    EXPECT_EQ(ServiceCodec::contextUnsigned(V::context(1, hex("FF FF FF FF")), 1), 0xFFFFFFFFu);
    EXPECT_FALSE(ServiceCodec::contextUnsigned(V::context(1, hex("01 00 00 00 00")), 1));
    EXPECT_FALSE(ServiceCodec::contextUnsigned(V::context(1, Bytes(9, 0)), 1));
    EXPECT_FALSE(ServiceCodec::contextUnsigned(V::context(1, {}), 1));
    EXPECT_FALSE(ServiceCodec::contextUnsigned(V::context(2, hex("4D")), 1));
    EXPECT_FALSE(ServiceCodec::contextUnsigned(V::unsignedInteger(77), 1));

    // An object identifier must be exactly four octets under the asked context tag. 02 00 00 01 is
    // type 8 shifted left by 22, plus instance 1.
    EXPECT_EQ(ServiceCodec::contextObjectID(V::context(0, hex("02 00 00 01")), 0), device1);
    EXPECT_FALSE(ServiceCodec::contextObjectID(V::context(0, hex("02 00 01")), 0));
    EXPECT_FALSE(ServiceCodec::contextObjectID(V::context(0, hex("02 00 00 00 01")), 0));
    EXPECT_FALSE(ServiceCodec::contextObjectID(V::context(1, hex("02 00 00 01")), 0));
    EXPECT_FALSE(ServiceCodec::contextObjectID(V::objectID(device1), 0));
}

struct ReadPropertyCase {
    const char* name;
    ReadPropertyRequest request;
    Bytes bytes;
};

std::vector<ReadPropertyCase> readPropertyCases() {
    // Numbers are written in as few octets as they need, so the low three bits of each tag octet
    // grow from 1 to 4. 01 73 is property 371 and 01 2C is index 300. 256 and 65536 are the first
    // numbers to need a second and a third octet.
    return {
        // [0] device 1 (02 00 00 01); [1] object-name 77 (4D)
        {"object-name",
         {device1, {PropertyID::objectName, std::nullopt}},
         hex("0C 02 00 00 01 19 4D")},
        // [2] array index 0: the length of the list
        {"object-list length",
         {device1, {PropertyID::objectList, 0u}},
         hex("0C 02 00 00 01 19 4C 29 00")},
        {"property-list element 300",
         {device1, {PropertyID::propertyList, 300u}},
         hex("0C 02 00 00 01 1A 01 73 2A 01 2C")},
        // analog-value 4194303 (2 << 22 | 3F FF FF); a proprietary property of three octets;
        // the widest array index, four octets: the longest request there is
        {"widest fields",
         {ObjectID{ObjectType::analogValue, 4194303}, {PropertyID(0x012345), 0xFFFFFFFFu}},
         hex("0C 00 BF FF FF 1B 01 23 45 2C FF FF FF FF")},
        // the first numbers that need one octet more: property 256, index 65536
        {"octet boundaries",
         {analogInput1, {PropertyID(256), 65536u}},
         hex("0C 00 00 00 01 1A 01 00 2B 01 00 00")},
    };
}

TEST(ReadPropertyTest, EncodeAndDecodeRequest) {
    for (const auto& c : readPropertyCases()) {
        EXPECT_EQ(ServiceCodec::encodeReadProperty(c.request.object, c.request.reference), c.bytes)
            << c.name;
        // The same bytes into a caller's buffer, and not an octet past them.
        std::array<std::uint8_t, ServiceCodec::maxReadPropertySize + 1> buffer;
        // The octet past the span, and any octet the encoder does not write, keep the 0xEE marker,
        // so a write beyond the returned size or past the span shows up below.
        buffer.fill(0xEE);
        // The span has the static extent maxReadPropertySize, one octet short of the array, and
        // the call returns how many octets it wrote.
        const std::size_t size = ServiceCodec::encodeReadProperty(
            c.request.object, c.request.reference,
            std::span<std::uint8_t, ServiceCodec::maxReadPropertySize>(buffer.data(),
                                                                       buffer.size() - 1));
        EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(size)),
                  c.bytes)
            << c.name;
        EXPECT_TRUE(std::all_of(buffer.begin() + static_cast<std::ptrdiff_t>(size), buffer.end(),
                                [](std::uint8_t octet) { return octet == 0xEE; }))
            << c.name;
        // The same bytes must also decode back to the request.
        EXPECT_EQ(ServiceCodec::decodeReadProperty(c.bytes), c.request) << c.name;
    }
}

TEST(ReadPropertyTest, DecodeRequestEdges) {
    // values after the reference are ignored
    EXPECT_EQ(ServiceCodec::decodeReadProperty(hex("0C 02 00 00 01 19 4D 21 01")),
              (ReadPropertyRequest{device1, {PropertyID::objectName, std::nullopt}}));
    // a [2] too wide to be an index is not taken as one and, being extra, is ignored
    EXPECT_EQ(ServiceCodec::decodeReadProperty(hex("0C 02 00 00 01 19 4D 2D 05 01 00 00 00 00")),
              (ReadPropertyRequest{device1, {PropertyID::objectName, std::nullopt}}));
    struct Case {
        const char* name;
        Bytes bytes;
        Failure failure;
    };
    // A property identifier wider than 32 bits is refused, unlike a too-wide [2], because the
    // property is required. 19 with no octet after it runs out of input and is truncated. C4 is an
    // application object identifier where context tag 0 is required.
    const std::vector<Case> cases{
        {"no property", hex("0C 02 00 00 01"), Failure::malformed},
        {"object of 3 bytes", hex("0B 02 00 00 19 4D"), Failure::malformed},
        {"property at [2]", hex("0C 02 00 00 01 29 4D"), Failure::malformed},
        {"property above 32 bits", hex("0C 02 00 00 01 1D 05 01 00 00 00 00"), Failure::malformed},
        {"application object", hex("C4 02 00 00 01 19 4D"), Failure::malformed},
        {"cut short", hex("0C 02 00 00 01 19"), Failure::truncated},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(failureOf(ServiceCodec::decodeReadProperty, c.bytes), c.failure) << c.name;
    }
}

TEST(ReadPropertyAckTest, EncodeAndDecode) {
    struct Case {
        const char* name;
        ReadPropertyAck ack;
        Bytes bytes;
    };
    // The values sit between 3E and 3F, which open and close context tag 3. An empty list still
    // writes both tags. Object identifiers inside the list are application values (C4), not
    // context ones.
    const std::vector<Case> cases{
        // analog-input 1 (00 00 00 01), present-value 85 (55), [3] real 21.5
        {"present value",
         {analogInput1, {PropertyID::presentValue, std::nullopt}, {V::real(21.5f)}},
         hex("0C 00 00 00 01 19 55 3E 44 41 AC 00 00 3F")},
        // priority-array (87 = 57) element 8: null
        {"priority slot",
         {analogValue3, {PropertyID::priorityArray, 8u}, {V::null()}},
         hex("0C 00 80 00 03 19 57 29 08 3E 00 3F")},
        {"no values",
         {device1, {PropertyID::objectList, std::nullopt}, {}},
         hex("0C 02 00 00 01 19 4C 3E 3F")},
        {"object list",
         {device1,
          {PropertyID::objectList, std::nullopt},
          {V::objectID(device1), V::objectID(analogInput1)}},
         hex("0C 02 00 00 01 19 4C 3E C4 02 00 00 01 C4 00 00 00 01 3F")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ServiceCodec::encodeReadPropertyAck(c.ack.object, c.ack.reference, c.ack.values),
                  c.bytes)
            << c.name;
        EXPECT_EQ(ServiceCodec::decodeReadPropertyAck(c.bytes), c.ack) << c.name;
    }
}

TEST(ReadPropertyAckTest, DecodeEdges) {
    // values after the closing [3] are ignored
    EXPECT_EQ(
        ServiceCodec::decodeReadPropertyAck(hex("0C 00 00 00 01 19 55 3E 44 41 AC 00 00 3F 49 01")),
        (ReadPropertyAck{
            analogInput1, {PropertyID::presentValue, std::nullopt}, {V::real(21.5f)}}));
    struct Case {
        const char* name;
        Bytes bytes;
        Failure failure;
    };
    // An opening [3] that is never closed is truncated. A closing tag of another number is
    // malformed even though 3F never comes. A missing or unenclosed value list and a missing
    // object are malformed.
    const std::vector<Case> cases{
        {"without closing [3]", hex("0C 00 00 00 01 19 55 3E 44 41 AC 00 00"), Failure::truncated},
        {"[4] instead of [3]", hex("0C 00 00 00 01 19 55 4E 44 41 AC 00 00 4F"),
         Failure::malformed},
        {"no values at all", hex("0C 00 00 00 01 19 55"), Failure::malformed},
        {"value not enclosed", hex("0C 00 00 00 01 19 55 44 41 AC 00 00"), Failure::malformed},
        {"no object", hex("19 55 3E 3F"), Failure::malformed},
        {"closing [4] for opening [3]", hex("0C 00 00 00 01 19 55 3E 00 4F"), Failure::malformed},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(failureOf(ServiceCodec::decodeReadPropertyAck, c.bytes), c.failure) << c.name;
    }
}

// An optional [4] priority follows the [3] values. When the priority is empty, nothing is written
// after 3F.
TEST(WritePropertyTest, EncodeAndDecode) {
    struct Case {
        const char* name;
        WriteRequest request;
        Bytes bytes;
    };
    const PropertyReference presentValue{PropertyID::presentValue, std::nullopt};
    // In the array-element case, 73 00 4F 6E is an application character string of three octets:
    // the charset octet 00, then the ASCII letters O (4F) and n (6E). Those last two octets are
    // text, not tags.
    const std::vector<Case> cases{
        // analog-value 3 (00 80 00 03), [3] real 21.5, [4] priority 8
        {"real at 8",
         {analogValue3, presentValue, {V::real(21.5f)}, 8},
         hex("0C 00 80 00 03 19 55 3E 44 41 AC 00 00 3F 49 08")},
        {"release 8",
         {analogValue3, presentValue, {V::null()}, 8},
         hex("0C 00 80 00 03 19 55 3E 00 3F 49 08")},
        {"no priority",
         {analogValue3, presentValue, {V::real(21.5f)}, std::nullopt},
         hex("0C 00 80 00 03 19 55 3E 44 41 AC 00 00 3F")},
        {"priority 16",
         {analogValue3, presentValue, {V::real(21.5f)}, 16},
         hex("0C 00 80 00 03 19 55 3E 44 41 AC 00 00 3F 49 10")},
        // state-text (110 = 6E) element 2
        {"array element",
         {{ObjectType::multiStateValue, 1},
          {PropertyID::stateText, 2u},
          {V::characterString("On")},
          std::nullopt},
         hex("0C 04 C0 00 01 19 6E 29 02 3E 73 00 4F 6E 3F")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ServiceCodec::encodeWriteProperty(c.request), c.bytes) << c.name;
        EXPECT_EQ(ServiceCodec::decodeWriteProperty(c.bytes), c.request) << c.name;
    }
}

TEST(WritePropertyTest, DecodePriority) {
    const Bytes head = hex("0C 00 80 00 03 19 55 3E 00 3F");
    // a longer form than needed still names priority 16
    EXPECT_EQ(ServiceCodec::decodeWriteProperty(head + hex("4A 00 10")).priority, 16);
    struct Case {
        const char* name;
        Bytes tail;
    };
    // Priorities outside 1 to 16 are malformed whatever their width, including 256 written in two
    // octets.
    const std::vector<Case> cases{
        {"priority 0", hex("49 00")},
        {"priority 17", hex("49 11")},
        {"priority 256", hex("4A 01 00")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(failureOf(ServiceCodec::decodeWriteProperty, head + c.tail), Failure::malformed)
            << c.name;
    }
    // A value that is not enclosed in [3] is malformed. An opened [3] that never closes runs out
    // of input and is truncated.
    EXPECT_EQ(failureOf(ServiceCodec::decodeWriteProperty, hex("0C 00 80 00 03 19 55 00")),
              Failure::malformed);
    EXPECT_EQ(failureOf(ServiceCodec::decodeWriteProperty, hex("0C 00 80 00 03 19 55 3E 00")),
              Failure::truncated);
}

}  // namespace
}  // namespace delver
