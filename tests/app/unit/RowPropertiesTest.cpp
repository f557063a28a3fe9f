// What one row of the object table asks of each object type, and what a value refresh asks again.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/RowProperties.h"

namespace delver {
namespace {

ObjectEntry row(std::uint16_t type, std::uint32_t instance, std::string name) {
    ObjectEntry entry;
    entry.id = ObjectID(ObjectType(type), instance);
    entry.name = std::move(name);
    return entry;
}

TEST(RowProperties, NameAndDescriptionAlwaysValuesForValueTypesUnitsOnlyForTheUnitTypes) {
    const std::set<std::uint16_t> unitTypes{0, 1, 2, 23, 24, 45, 46, 48};
    const PropertyReference name{PropertyID(77), std::nullopt};
    const PropertyReference description{PropertyID(28), std::nullopt};
    const PropertyReference presentValue{PropertyID(85), std::nullopt};
    const PropertyReference statusFlags{PropertyID(111), std::nullopt};
    const PropertyReference units{PropertyID(117), std::nullopt};
    const PropertyReference systemStatus{PropertyID(112), std::nullopt};
    // Every standard type and a few beyond them.
    for (std::uint16_t raw = 0; raw < 70; ++raw) {
        SCOPED_TRACE(raw);
        const ObjectType type(raw);
        std::vector<PropertyReference> expected{name, description};
        if (raw == 8) {
            expected.push_back(systemStatus);
        } else if (hasPresentValue(type)) {
            expected.push_back(presentValue);
            expected.push_back(statusFlags);
            if (unitTypes.contains(raw)) {
                expected.push_back(units);
            }
        }
        EXPECT_EQ(rowProperties(type), expected);
    }
    // The unit types are value types, so each of them asks for its units.
    for (std::uint16_t raw : unitTypes) {
        EXPECT_TRUE(hasPresentValue(ObjectType(raw))) << raw;
    }
    // A binary input reads four properties, a trend log two, a device three.
    EXPECT_EQ(rowProperties(ObjectType(3)).size(), 4U);
    EXPECT_EQ(rowProperties(ObjectType(20)).size(), 2U);
    EXPECT_EQ(rowProperties(ObjectType(8)).size(), 3U);
}

TEST(RowProperties, TheValueTypesAreTheThirtyThreeWithAPresentValue) {
    const int valueTypes[] = {0,  1,  2,  3,  4,  5,  6,  7,  12, 13, 14, 17, 19, 21, 22, 23, 24,
                              30, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 53, 54, 55};
    for (std::uint32_t raw = 0; raw < 1024; ++raw) {
        bool listed =
            std::find(std::begin(valueTypes), std::end(valueTypes), raw) != std::end(valueTypes);
        EXPECT_EQ(hasPresentValue(ObjectType(raw)), listed) << raw;
    }
}

TEST(RefreshAccesses, AsksOnlyTheValueColumnsOfEachType) {
    std::vector<ObjectEntry> rows{
        row(8, 1000, "device"),            // system-status only
        row(0, 1, "analog input"),         // present-value, status-flags (not units)
        row(3, 2, "binary input"),         // present-value, status-flags
        row(15, 3, "notification class"),  // nothing: left out
        row(20, 4, "trend log"),           // nothing: left out
        row(19, 5, "multi-state value"),   // present-value, status-flags
    };
    std::vector<ReadAccessSpec> accesses = refreshAccesses(rows);
    PropertyReference presentValue{PropertyID(85), std::nullopt};
    PropertyReference statusFlags{PropertyID(111), std::nullopt};
    PropertyReference systemStatus{PropertyID(112), std::nullopt};
    std::vector<ReadAccessSpec> expected{
        {ObjectID(ObjectType(8), 1000), {systemStatus}},
        {ObjectID(ObjectType(0), 1), {presentValue, statusFlags}},
        {ObjectID(ObjectType(3), 2), {presentValue, statusFlags}},
        {ObjectID(ObjectType(19), 5), {presentValue, statusFlags}},
    };
    EXPECT_EQ(accesses, expected);
}

}  // namespace
}  // namespace delver
