// The plotted objects' keys grouped by device.
#include <gtest/gtest.h>

#include <vector>

#include "app/PlottedKeys.h"

namespace delver {
namespace {

// Two object types give keys with the same instance 3 that must still stay distinct.
const ObjectType analogInput{0};
const ObjectType binaryValue{5};

TEST(PlottedKeys, PlottedKeysGroupByDeviceInTheirOrder) {
    std::vector<ObjectKey> keys{{"a", {analogInput, 3}},
                                {"b", {analogInput, 1}},
                                {"a", {analogInput, 1}},
                                {"a", {binaryValue, 3}}};
    auto groups = groupPlottedKeys(keys);
    ASSERT_EQ(groups.size(), 2u);
    // Each group keeps the input order, not instance order: a's keys stay 3, then 1, then the
    // binary-value 3. An empty input gives no groups.
    EXPECT_EQ(groups["a"], (std::vector<ObjectKey>{keys[0], keys[2], keys[3]}));
    EXPECT_EQ(groups["b"], (std::vector<ObjectKey>{keys[1]}));
    EXPECT_TRUE(groupPlottedKeys({}).empty());
}

}  // namespace
}  // namespace delver
