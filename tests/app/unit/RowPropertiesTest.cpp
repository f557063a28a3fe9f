// What one row of the object table asks of each object type.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "app/DelverModel.h"

namespace delver {
namespace {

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
        } else if (DelverModel::hasPresentValue(type)) {
            expected.push_back(presentValue);
            expected.push_back(statusFlags);
            if (unitTypes.contains(raw)) {
                expected.push_back(units);
            }
        }
        EXPECT_EQ(DelverModel::rowProperties(type), expected);
    }
    // The unit types are value types, so each of them asks for its units.
    for (std::uint16_t raw : unitTypes) {
        EXPECT_TRUE(DelverModel::hasPresentValue(ObjectType(raw))) << raw;
    }
    // A binary input reads four properties, a trend log two, a device three.
    EXPECT_EQ(DelverModel::rowProperties(ObjectType(3)).size(), 4U);
    EXPECT_EQ(DelverModel::rowProperties(ObjectType(20)).size(), 2U);
    EXPECT_EQ(DelverModel::rowProperties(ObjectType(8)).size(), 3U);
}

}  // namespace
}  // namespace delver
