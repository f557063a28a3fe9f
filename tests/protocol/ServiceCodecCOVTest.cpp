/*
 * Tests the COV subscription and COV notification codecs against hand-written byte strings built
 * with hex. COVSubscription writes process, object, an optional confirmed flag and an optional
 * lifetime as context tags 0 to 3. Leaving out both optional parts makes the request a
 * cancellation. COVNotification decoding reads header tags 0 to 3 in order, then the tag 4 list of
 * property results. It throws BACnetDecodingError of kind malformed or truncated. failureOf turns
 * a thrown error into its kind so that refusals can be compared in tables.
 */
#include <gtest/gtest.h>

#include "protocol/COVNotification.h"
#include "protocol/COVSubscription.h"
#include "protocol/DecodingError.h"
#include "tests/protocol/HexBytes.h"

namespace delver {
namespace {

using test::hex;
using test::operator+;
using Kind = BACnetDecodingError::Kind;

// Runs the callable and returns the kind of a thrown BACnetDecodingError, or nothing when it
// returns normally; exceptions of other types are not caught here.
template <typename F>
std::optional<Kind> failureOf(F&& decode) {
    try {
        decode();
    } catch (const BACnetDecodingError& error) {
        return error.kind();
    }
    return std::nullopt;
}

// An object identifier puts the type in the high ten bits and the instance in the low 22 bits. So
// analog-value (type 2) 5 is 2 << 22 | 5 = 0x00800005, and analog-input (type 0) 5 is 0x00000005.
constexpr ObjectID analogValue5{ObjectType::analogValue, 5};
constexpr ObjectID analogInput5{ObjectType::analogInput, 5};

TEST(COVSubscriptionTest, Encodes) {
    // [0] process 1, [1] analog-value 5 (2 << 22 | 5), [2] unconfirmed, [3] lifetime 300
    EXPECT_EQ((COVSubscription{1, analogValue5, false, 300}).encode(),
              hex("09 01  1C 00 80 00 05  29 00  3A 01 2C"));
    // the cancellation is the first two items alone
    const COVSubscription cancel{1, analogValue5, std::nullopt, std::nullopt};
    EXPECT_EQ(cancel.encode(), hex("09 01  1C 00 80 00 05"));
    EXPECT_TRUE(cancel.isCancellation());
    EXPECT_FALSE((COVSubscription{1, analogValue5, true, std::nullopt}).isCancellation());
    // A lifetime of 0 still counts as present, so only a request missing both optional parts is a
    // cancellation.
    EXPECT_FALSE((COVSubscription{1, analogValue5, std::nullopt, 0}).isCancellation());
}

TEST(COVSubscriptionTest, Decodes) {
    struct Case {
        const char* what;
        Bytes bytes;
        std::optional<COVSubscription> expected;  // nothing: malformed
    };
    // In a context tag byte the high nibble is the tag number, bit 3 marks the context class, and
    // the low three bits give the length. A length of 5 means a length byte follows, so 0D 05 is
    // tag 0 with five bytes, 3D 09 is tag 3 with nine bytes, and 28 is tag 2 with no bytes.
    const std::vector<Case> cases{
        // [0] process 18, [1] analog-input 5, [2] confirmed, [3] lifetime 120
        {"subscription", hex("09 12  1C 00 00 00 05  29 01  39 78"),
         COVSubscription{18, analogInput5, true, 120}},
        {"cancellation", hex("09 12  1C 00 00 00 05"),
         COVSubscription{18, analogInput5, std::nullopt, std::nullopt}},
        // a flag without its byte counts as set
        {"confirmed without byte", hex("09 12  1C 00 00 00 05  28"),
         COVSubscription{18, analogInput5, true, std::nullopt}},
        // five-byte numbers are cut to their low 32 bits
        {"wide numbers", hex("0D 05 01 00 00 00 12  1C 00 00 00 05  3D 05 01 00 00 00 3C"),
         COVSubscription{18, analogInput5, std::nullopt, 60}},
        // a lifetime of nine bytes is no lifetime; unknown items are passed over
        {"long lifetime", hex("09 12  1C 00 00 00 05  3D 09 00 00 00 00 00 00 00 00 3C  49 01"),
         COVSubscription{18, analogInput5, std::nullopt, std::nullopt}},
        {"later replaces", hex("09 12  1C 00 00 00 05  29 01  39 78  29 00  39 3C"),
         COVSubscription{18, analogInput5, false, 60}},
        {"one value", hex("09 12"), std::nullopt},
        {"process at tag 1", hex("19 12  1C 00 00 00 05"), std::nullopt},
        {"process of 9 bytes", hex("0D 09 00 00 00 00 00 00 00 00 12  1C 00 00 00 05"),
         std::nullopt},
        {"object of 3 bytes", hex("09 12  1B 00 00 05"), std::nullopt},
        {"object application", hex("09 12  C4 00 00 00 05"), std::nullopt},
    };
    for (const auto& c : cases) {
        if (c.expected) {
            EXPECT_EQ(COVSubscription::decode(c.bytes), *c.expected) << c.what;
        } else {
            EXPECT_EQ(failureOf([&] { COVSubscription::decode(c.bytes); }), Kind::malformed)
                << c.what;
        }
    }
    // An object identifier with only two of its four bytes runs past the end of the input, which
    // counts as truncated rather than malformed.
    EXPECT_EQ(failureOf([] { COVSubscription::decode(hex("09 12 1C 00 00")); }), Kind::truncated);
}

// [0] process 18, [1] device 4 (8 << 22 | 4), [2] analog-input 10, [3] 0 s remaining.
const Bytes notificationHead = hex("09 12  1C 02 00 00 04  2C 00 00 00 0A  39 00");

// Builds the expected PropertyResult that carries values for a property, with an optional array
// index.
PropertyResult valueResult(PropertyID property, std::optional<std::uint32_t> index,
                           std::vector<BACnetValue> values) {
    return {{property, index}, PropertyResult::Outcome::value(std::move(values))};
}

TEST(COVNotificationTest, DecodesAConfirmedNotification) {
    // [4] list: present-value (85) = real 65.0, status-flags (111) = bits 0000
    const Bytes data =
        notificationHead + hex("4E  09 55 2E 44 42 82 00 00 2F  09 6F 2E 82 04 00 2F  4F");
    const COVNotification notification = COVNotification::decode(data);
    EXPECT_EQ(notification.processID, 18u);
    EXPECT_EQ(notification.device, (ObjectID{ObjectType::device, 4}));
    EXPECT_EQ(notification.object, (ObjectID{ObjectType::analogInput, 10}));
    EXPECT_EQ(notification.timeRemaining, 0u);
    const std::vector<PropertyResult> expected{
        valueResult(PropertyID::presentValue, std::nullopt, {BACnetValue::real(65.0f)}),
        valueResult(PropertyID::statusFlags, std::nullopt,
                    {BACnetValue::bitString(BitString{{false, false, false, false}})}),
    };
    EXPECT_EQ(notification.values, expected);
}

TEST(COVNotificationTest, ShapesOfTheValueList) {
    struct Case {
        const char* what;
        Bytes list;                                           // the [4] list with its tags
        std::optional<std::vector<PropertyResult>> expected;  // nothing: malformed
    };
    // 4E and 4F open and close tag 4. Application byte 21 is a one-byte unsigned, so 21 01 21 02
    // gives the values 1 and 2, and 00 is the null value.
    const std::vector<Case> cases{
        {"empty list", hex("4E 4F"), std::vector<PropertyResult>{}},
        // [1] array index 3
        {"with index", hex("4E 09 57 19 03 2E 00 2F 4F"),
         std::vector{valueResult(PropertyID::priorityArray, 3, {BACnetValue::null()})}},
        // [3] priority 8 after the values is dropped
        {"with priority", hex("4E 09 55 2E 44 42 82 00 00 2F 39 08 4F"),
         std::vector{
             valueResult(PropertyID::presentValue, std::nullopt, {BACnetValue::real(65.0f)})}},
        {"several values", hex("4E 09 55 2E 21 01 21 02 2F 4F"),
         std::vector{
             valueResult(PropertyID::presentValue, std::nullopt,
                         {BACnetValue::unsignedInteger(1), BACnetValue::unsignedInteger(2)})}},
        // property and index but no [2] values
        {"index without values", hex("4E 09 55 19 03 4F"), std::nullopt},
        {"property last", hex("4E 09 55 4F"), std::nullopt},
        {"values without property", hex("4E 2E 21 01 2F 4F"), std::nullopt},
        {"values primitive", hex("4E 09 55 29 01 4F"), std::nullopt},
        {"property of 9 bytes", hex("4E 0D 09 00 00 00 00 00 00 00 00 55 2E 21 01 2F 4F"),
         std::nullopt},
        {"list primitive", hex("49 00"), std::nullopt},
        {"list at tag 5", hex("5E 5F"), std::nullopt},
    };
    for (const auto& c : cases) {
        // Every case shares the same header, so only the value list differs from row to row.
        const Bytes data = notificationHead + c.list;
        if (c.expected) {
            EXPECT_EQ(COVNotification::decode(data).values, *c.expected) << c.what;
        } else {
            EXPECT_EQ(failureOf([&] { COVNotification::decode(data); }), Kind::malformed) << c.what;
        }
    }
}

TEST(COVNotificationTest, HeaderFields) {
    // identifiers read as numbers of 1 to 8 bytes: device 4 in three bytes still decodes
    const Bytes shortDevice = hex("09 12  1B 00 00 04  2C 00 00 00 0A  39 00  4E 4F");
    // The three bytes 00 00 04 carry type 0 in the high bits, so the identifier reads as
    // analog-input 4 rather than device 4.
    EXPECT_EQ(COVNotification::decode(shortDevice).device, (ObjectID{ObjectType::analogInput, 4}));
    // time remaining of five bytes: low 32 bits
    const Bytes wideTime =
        hex("09 12  1C 02 00 00 04  2C 00 00 00 0A  3D 05 01 00 00 01 2C  4E 4F");
    // 01 00 00 01 2C is 2^32 + 300; dropping everything above the low 32 bits leaves 300.
    EXPECT_EQ(COVNotification::decode(wideTime).timeRemaining, 300u);
    // values after the list are ignored
    EXPECT_TRUE(COVNotification::decode(notificationHead + hex("4E 4F 21 01")).values.empty());

    // The header tags must come as 0 to 3 in that order, time remaining needs at least one byte,
    // and the [4] list is required.
    const std::vector<std::pair<const char*, Bytes>> malformed{
        {"no list", notificationHead},
        {"tags out of order", hex("09 12  2C 00 00 00 0A  1C 02 00 00 04  39 00  4E 4F")},
        {"time remaining empty", hex("09 12  1C 02 00 00 04  2C 00 00 00 0A  38  4E 4F")},
        {"nothing", Bytes{}},
    };
    for (const auto& [what, bytes] : malformed) {
        EXPECT_EQ(failureOf([&] { COVNotification::decode(bytes); }), Kind::malformed) << what;
    }
    // The list opens and names property 85, but the input ends before any values or closing tag,
    // which is truncated.
    EXPECT_EQ(failureOf([] { COVNotification::decode(notificationHead + hex("4E 09 55")); }),
              Kind::truncated);
}

TEST(COVNotificationTest, EncodesWhatADeviceSends) {
    // Only results holding values are encoded, so the description failure is left out. Index 3 is
    // written as [1] 19 03 between property 57 and its values.
    const COVNotification notification{
        18,
        {ObjectType::device, 4},
        {ObjectType::analogInput, 10},
        60,
        {valueResult(PropertyID::presentValue, std::nullopt, {BACnetValue::real(65.0f)}),
         {{PropertyID::description, std::nullopt},
          PropertyResult::Outcome::failure(RequestFailure::error(2, 32))},
         valueResult(PropertyID::priorityArray, 3, {BACnetValue::null()})}};
    // the failure has no place in a notification and is left out
    EXPECT_EQ(notification.encode(),
              hex("09 12  1C 02 00 00 04  2C 00 00 00 0A  39 3C  4E  09 55 2E 44 42 82 00 00 2F  "
                  "09 57 19 03 2E 00 2F  4F"));
}

}  // namespace
}  // namespace delver
