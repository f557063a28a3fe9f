/*
 * Checks the ReadPropertyMultiple codec in both directions. Requests are lists of ReadAccessSpec:
 * an object and its property references. Acknowledgements are lists of ReadAccessResult, where
 * each PropertyResult holds either a value list or a RequestFailure. Round-trip tables require the
 * encoder to give the listed bytes and the decoder to give back the input from those bytes.
 * Refusal tables require a BACnetDecodingError of the listed kind. A final test pins how
 * PropertyResult exposes its values.
 */
#include <gtest/gtest.h>

#include "protocol/DecodingError.h"
#include "protocol/ServiceCodecPropertyMultiple.h"
#include "tests/protocol/HexBytes.h"

namespace delver {
namespace {

using namespace test;
using V = BACnetValue;
using Failure = BACnetDecodingError::Kind;
using Outcome = PropertyResult::Outcome;

// Calls decode on bytes and returns the kind of BACnetDecodingError it throws, or nullopt if it
// returns normally; other exceptions propagate.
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
const ObjectID binaryValue2{ObjectType::binaryValue, 2};
// An empty index means no array index is written for the reference.
const PropertyReference presentValue{PropertyID::presentValue, std::nullopt};
const PropertyReference statusFlags{PropertyID::statusFlags, std::nullopt};
const PropertyReference description{PropertyID::description, std::nullopt};

TEST(ReadPropertyMultipleTest, EncodeAndDecodeRequest) {
    struct Case {
        const char* name;
        std::vector<ReadAccessSpec> accesses;
        Bytes bytes;
    };
    const std::vector<Case> cases{
        {"nothing", {}, {}},
        // [0] analog-input 1, opening [1], [0] 85, [0] 111, closing [1]
        {"two properties",
         {{analogInput1, {presentValue, statusFlags}}},
         hex("0C 00 00 00 01 1E 09 55 09 6F 1F")},
        {"no properties", {{analogInput1, {}}}, hex("0C 00 00 00 01 1E 1F")},
        // index at [1] inside the list: object-list length
        {"indexed",
         {{device1, {{PropertyID::objectList, 0u}}}},
         hex("0C 02 00 00 01 1E 09 4C 19 00 1F")},
        // binary-value 2 = 5 << 22 | 2 = 01 40 00 02
        {"two objects",
         {{device1, {{PropertyID::objectName, std::nullopt}}}, {binaryValue2, {presentValue}}},
         hex("0C 02 00 00 01 1E 09 4D 1F 0C 01 40 00 02 1E 09 55 1F")},
    };
    // Each case is checked both ways. So the decoder must rebuild exactly the list the encoder was
    // given, including an empty list from no bytes and an object with no references.
    for (const auto& c : cases) {
        EXPECT_EQ(ServiceCodec::encodeReadPropertyMultiple(c.accesses), c.bytes) << c.name;
        EXPECT_EQ(ServiceCodec::decodeReadPropertyMultiple(c.bytes), c.accesses) << c.name;
    }
}

TEST(ReadPropertyMultipleTest, DecodeRequestRefusals) {
    struct Case {
        const char* name;
        Bytes bytes;
        Failure failure;
    };
    // Running out of bytes inside an opened list is truncated, while the wrong tag numbers,
    // classes and lengths here are malformed. 0D 05 is context tag 0 with the extended length 5,
    // one octet more than an object identifier has.
    const std::vector<Case> cases{
        {"object alone", hex("0C 00 00 00 01"), Failure::malformed},
        {"list alone", hex("1E 09 55 1F"), Failure::malformed},
        {"reference at [2]", hex("0C 00 00 00 01 1E 29 55 1F"), Failure::malformed},
        {"application number in list", hex("0C 00 00 00 01 1E 21 55 1F"), Failure::malformed},
        {"list tag 2", hex("0C 00 00 00 01 2E 09 55 2F"), Failure::malformed},
        {"object of 5 bytes", hex("0D 05 00 00 00 00 01 1E 1F"), Failure::malformed},
        {"unclosed list", hex("0C 00 00 00 01 1E 09 55"), Failure::truncated},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(failureOf(ServiceCodec::decodeReadPropertyMultiple, c.bytes), c.failure)
            << c.name;
    }
}

struct AckCase {
    const char* name;
    std::vector<ReadAccessResult> results;
    Bytes bytes;
};

// In the acknowledgement each property identifier sits at [2] and its index at [3]. The outcome
// follows as [4] values or [5] error, each opened and closed around its content. 91 is an
// application enumerated of one octet. 82 04 40 is an application bit string whose 4 unused bits
// leave 0100.
std::vector<AckCase> ackCases() {
    return {
        {"nothing", {}, {}},
        // present-value in [4] as real 21.5; description (28 = 1C) refused in [5] with
        // class property (2), code unknown-property (32 = 20)
        {"value and error",
         {{analogInput1,
           {{presentValue, Outcome::value({V::real(21.5f)})},
            {description, Outcome::failure(RequestFailure::error(2, 32))}}}},
         hex("0C 00 00 00 01 1E 29 55 4E 44 41 AC 00 00 4F 29 1C 5E 91 02 91 20 5F 1F")},
        {"no results", {{analogInput1, {}}}, hex("0C 00 00 00 01 1E 1F")},
        // priority-array (87 = 57) element 8 at [3]; status-flags in four bits
        {"index and bits",
         {{binaryValue2,
           {{{PropertyID::priorityArray, 8u}, Outcome::value({V::null()})},
            {statusFlags, Outcome::value({V::bitString({{false, true, false, false}})})}}}},
         hex("0C 01 40 00 02 1E 29 57 39 08 4E 00 4F 29 6F 4E 82 04 40 4F 1F")},
        {"two objects, empty value",
         {{device1, {{{PropertyID::objectName, std::nullopt}, Outcome::value({})}}},
          {analogInput1, {{presentValue, Outcome::value({V::real(1.0f)})}}}},
         hex("0C 02 00 00 01 1E 29 4D 4E 4F 1F 0C 00 00 00 01 1E 29 55 4E 44 3F 80 00 00 4F 1F")},
    };
}

TEST(ReadPropertyMultipleAckTest, EncodeAndDecode) {
    // A value outcome with an empty list still writes 4E 4F, and decoding 4E 4F gives back that
    // empty list, not a failure.
    for (const auto& c : ackCases()) {
        EXPECT_EQ(ServiceCodec::encodeReadPropertyMultipleAck(c.results), c.bytes) << c.name;
        EXPECT_EQ(ServiceCodec::decodeReadPropertyMultipleAck(c.bytes), c.results) << c.name;
    }
}

TEST(ReadPropertyMultipleAckTest, FailureOtherThanAnErrorIsWrittenAsPropertyOther) {
    // An error keeps its class and code, while a timeout has neither and is written as class 2
    // with code 0.
    const std::vector<ReadAccessResult> results{
        {analogInput1, {{presentValue, Outcome::failure(RequestFailure::timeout())}}}};
    EXPECT_EQ(ServiceCodec::encodeReadPropertyMultipleAck(results),
              hex("0C 00 00 00 01 1E 29 55 5E 91 02 91 00 5F 1F"));
}

TEST(ReadPropertyMultipleAckTest, DecodeEdges) {
    // an error list with more than class and code keeps the first two
    const auto extra = ServiceCodec::decodeReadPropertyMultipleAck(
        hex("0C 00 00 00 01 1E 29 55 5E 91 02 91 20 91 05 5F 1F"));
    ASSERT_EQ(extra.size(), 1u);
    ASSERT_EQ(extra[0].results.size(), 1u);
    // The third enumerated (05) is dropped. A failure outcome exposes no values, so values() is
    // null.
    EXPECT_EQ(extra[0].results[0].outcome, Outcome::failure(RequestFailure::error(2, 32)));
    EXPECT_EQ(extra[0].results[0].values(), nullptr);

    struct Case {
        const char* name;
        Bytes bytes;
        Failure failure;
    };
    // In an acknowledgement the property must be at [2]. At [0], its place in a request, it is
    // refused. An error needs both an enumerated class and an enumerated code, and a result needs
    // an enclosed outcome in [4] or [5].
    const std::vector<Case> cases{
        {"object alone", hex("0C 00 00 00 01"), Failure::malformed},
        {"error with class only", hex("0C 00 00 00 01 1E 29 55 5E 91 02 5F 1F"),
         Failure::malformed},
        {"error class as unsigned", hex("0C 00 00 00 01 1E 29 55 5E 21 02 91 20 5F 1F"),
         Failure::malformed},
        {"no outcome", hex("0C 00 00 00 01 1E 29 55 1F"), Failure::malformed},
        {"outcome in [6]", hex("0C 00 00 00 01 1E 29 55 6E 00 6F 1F"), Failure::malformed},
        {"outcome not enclosed", hex("0C 00 00 00 01 1E 29 55 00 1F"), Failure::malformed},
        {"reference at [0]", hex("0C 00 00 00 01 1E 09 55 4E 00 4F 1F"), Failure::malformed},
        {"list first", hex("1E 1F 0C 00 00 00 01"), Failure::malformed},
        {"second object without list", hex("0C 00 00 00 01 1E 1F 0C 00 00 00 02"),
         Failure::malformed},
        {"unclosed list", hex("0C 00 00 00 01 1E 29 55 4E 00 4F"), Failure::truncated},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(failureOf(ServiceCodec::decodeReadPropertyMultipleAck, c.bytes), c.failure)
            << c.name;
    }
}

TEST(PropertyResultTest, ValuesOnlyForAValueOutcome) {
    const PropertyResult value{presentValue, Outcome::value({V::real(1.0f)})};
    const PropertyResult failure{presentValue, Outcome::failure(RequestFailure::error(2, 32))};
    // values() points at the value list for the value outcome and is null for the failure one.
    // asFailure() gives the RequestFailure held by a failure outcome.
    ASSERT_NE(value.values(), nullptr);
    EXPECT_EQ(*value.values(), std::vector<BACnetValue>{V::real(1.0f)});
    EXPECT_EQ(value.outcome.kind(), Outcome::Kind::value);
    EXPECT_EQ(failure.values(), nullptr);
    EXPECT_EQ(failure.outcome.kind(), Outcome::Kind::failure);
    EXPECT_EQ(*failure.outcome.asFailure(), RequestFailure::error(2, 32));
    EXPECT_NE(value, failure);
    // an empty value list is a value, not a failure
    EXPECT_NE(Outcome::value({}), Outcome::failure(RequestFailure::error(0, 0)));
}

}  // namespace
}  // namespace delver
