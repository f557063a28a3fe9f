/*
 * Checks the pure helpers that size and reshape property reads. initialBatchSize and
 * trendChunkSize turn a device's maximum APDU into a per-request count, clamped at both ends.
 * flatten turns object-grouped read specs into one ordered list of single reads, and regroup packs
 * that list back into specs. group and flattenResults do the same for the answers, but group
 * merges every read of one object while regroup merges only neighbours. A final test pins the
 * built-in property lists for devices and for all other types.
 */
#include <gtest/gtest.h>

#include "engine/BuiltInPropertyLists.h"
#include "engine/ReadBatching.h"

namespace delver {
namespace {

using ReadBatching::PropertyRead;
using ReadBatching::PropertyReadResult;

// One maximum APDU paired with the count expected for it; both sizing tests share it.
struct SizeCase {
    std::uint32_t maxAPDU;
    int size;
};

// The middle band divides by 40 and rounds down. For example, 480 / 40 = 12 and 1199 / 40 =
// 29.975, which gives 29. Zero and 50 fall under the floor of 4, and 65535 is capped at 30.
TEST(ReadBatchingTest, BatchSizeFollowsTheMaximumAPDU) {
    // Below 160: 4; from 1200: 30; in between one reference per 40 bytes.
    for (const auto& c : std::vector<SizeCase>{{0, 4},
                                               {50, 4},
                                               {159, 4},
                                               {160, 4},
                                               {200, 5},
                                               {480, 12},
                                               {1199, 29},
                                               {1200, 30},
                                               {1476, 30},
                                               {65535, 30}}) {
        // The APDU value is streamed so a failing row names its input.
        EXPECT_EQ(ReadBatching::initialBatchSize(c.maxAPDU), c.size) << c.maxAPDU;
    }
}

// The middle band divides by 24 and rounds down: 480 / 24 = 20 and 1439 / 24 = 59.96, which gives
// 59. 120 / 24 = 5 meets the floor exactly.
TEST(ReadBatchingTest, TrendChunkFollowsTheMaximumAPDU) {
    // Below 120: 5; from 1440: 60; in between one record per 24 bytes.
    for (const auto& c : std::vector<SizeCase>{
             {50, 5}, {119, 5}, {120, 5}, {480, 20}, {1439, 59}, {1440, 60}, {1476, 60}}) {
        // Zero and very large APDUs are not listed here, unlike the batch size test.
        EXPECT_EQ(ReadBatching::trendChunkSize(c.maxAPDU), c.size) << c.maxAPDU;
    }
}

// Two objects of different types, so a result put under the wrong object shows up.
const ObjectID a(ObjectType::analogInput, 1);
const ObjectID b(ObjectType::binaryValue, 2);
const PropertyReference p1{PropertyID::presentValue, std::nullopt};
const PropertyReference p2{PropertyID::statusFlags, std::nullopt};
// The only reference with an array index (7). It checks that the index travels with the reference
// through every reshaping.
const PropertyReference p3{PropertyID::objectList, 7};

// The spec for b with no properties yields no reads. The later b spec still follows a's two reads,
// so the input order is kept.
TEST(ReadBatchingTest, FlattenKeepsTheOrderAndSkipsEmptySpecs) {
    const std::vector<ReadAccessSpec> accesses{{a, {p1, p2}}, {b, {}}, {b, {p3}}};
    const std::vector<PropertyRead> expected{{a, p1}, {a, p2}, {b, p3}};
    EXPECT_EQ(ReadBatching::flatten(accesses), expected);
    // Both empty input and a list made only of empty specs give an empty list.
    EXPECT_TRUE(ReadBatching::flatten({}).empty());
    EXPECT_TRUE(ReadBatching::flatten({{a, {}}, {b, {}}}).empty());
}

// The two a reads at the front merge into one spec. The last a read follows a b read, so it
// becomes a third spec instead of joining the first. This keeps the device's order of references.
TEST(ReadBatchingTest, RegroupJoinsOnlyAdjacentReadsOfOneObject) {
    const std::vector<PropertyRead> reads{{a, p1}, {a, p2}, {b, p2}, {a, p3}};
    const std::vector<ReadAccessSpec> expected{{a, {p1, p2}}, {b, {p2}}, {a, {p3}}};
    EXPECT_EQ(ReadBatching::regroup(reads), expected);
    EXPECT_TRUE(ReadBatching::regroup({}).empty());
}

// Unlike regroup, group joins a's p1 and p3 although b lies between them. The objects appear in
// the order each is first seen: a, then b.
TEST(ReadBatchingTest, GroupGivesOneEntryPerObjectInFirstOccurrenceOrder) {
    const auto value = PropertyResult::Outcome::value({BACnetValue::real(1)});
    // An error result next to a value result, so a failure is kept as a result under its object
    // and not dropped.
    const auto refused = PropertyResult::Outcome::failure(RequestFailure::error(2, 32));
    std::vector<PropertyReadResult> results{{a, {p1, value}}, {b, {p2, refused}}, {a, {p3, value}}};
    const std::vector<ReadAccessResult> expected{{a, {{p1, value}, {p3, value}}},
                                                 {b, {{p2, refused}}}};
    EXPECT_EQ(ReadBatching::group(results), expected);
}

// The device answered b before a, and the flattened list keeps that order instead of sorting by
// object.
TEST(ReadBatchingTest, FlattenResultsKeepsTheDevicesOrder) {
    const auto value = PropertyResult::Outcome::value({BACnetValue::real(1)});
    const std::vector<ReadAccessResult> answer{{b, {{p2, value}}}, {a, {{p1, value}, {p3, value}}}};
    const std::vector<PropertyReadResult> expected{
        {b, {p2, value}}, {a, {p1, value}}, {a, {p3, value}}};
    EXPECT_EQ(ReadBatching::flattenResults(answer), expected);
}

// The numbers are compared in order, since the lists give the order in which properties are read.
TEST(BuiltInPropertyListsTest, DeviceAndGeneralListsInTheirOrder) {
    const auto device = BuiltInPropertyLists::forType(ObjectType::device);
    const std::vector<std::uint32_t> deviceExpected{75, 77, 79, 112, 121, 120, 70, 44, 12,
                                                    58, 28, 98, 139, 62,  107, 11, 73, 155};
    // ASSERT on the size first, so the indexed loop below never reads past the end of either
    // vector.
    ASSERT_EQ(device.size(), deviceExpected.size());
    for (std::size_t i = 0; i < device.size(); ++i) {
        EXPECT_EQ(device[i].rawValue(), deviceExpected[i]) << i;
    }
    const std::vector<std::uint32_t> generalExpected{75, 77,  79, 85,  28,  31, 111, 36,  103,
                                                     81, 117, 69, 65,  106, 22, 87,  104, 84,
                                                     46, 4,   74, 110, 45,  59, 25,  17,  113};
    // An input type, a trend log and a type built from the raw number 1023 all get the same
    // general list; only the device type has its own.
    for (const auto type : {ObjectType::analogInput, ObjectType::trendLog, ObjectType(1023)}) {
        const auto general = BuiltInPropertyLists::forType(type);
        ASSERT_EQ(general.size(), generalExpected.size());
        for (std::size_t i = 0; i < general.size(); ++i) {
            EXPECT_EQ(general[i].rawValue(), generalExpected[i]) << i;
        }
    }
}

}  // namespace
}  // namespace delver
