// The object table's filter, the value columns a refresh asks for, and the device list's order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/DelverModel.h"

namespace delver {
namespace {

ObjectEntry row(std::uint16_t type, std::uint32_t instance, std::string name,
                std::string description = {}, std::string value = {}, std::string units = {},
                std::string status = {}) {
    ObjectEntry entry;
    entry.id = ObjectID(ObjectType(type), instance);
    entry.name = std::move(name);
    entry.description = std::move(description);
    entry.value = std::move(value);
    entry.units = std::move(units);
    entry.status = std::move(status);
    return entry;
}

std::vector<std::string> namesOf(const std::vector<ObjectEntry>& rows) {
    std::vector<std::string> names;
    for (const ObjectEntry& entry : rows) {
        names.push_back(entry.name);
    }
    return names;
}

// Rows a filter is tried on: analog input 13, an analog value naming "ai" and "3", a binary
// input, an analog input 7, and rows whose only match would be in units or status.
std::vector<ObjectEntry> table() {
    return {
        row(0, 13, "Supply temp", "", "21.5", "°C", "–"),
        row(2, 1, "AI 3 setpoint copy", "", "7"),
        row(3, 4, "Fan status", "mentions analog-input here", "active"),
        row(0, 7, "Return temp", "", "19", "°C", "in-alarm"),
        row(2, 9, "Pressure", "", "1", "kPa", "fault"),
        row(5, 2, "Température Salle", "", "inactive"),
    };
}

struct FilterCase {
    const char* filter;
    std::vector<std::string> kept;
};

class ObjectFilterTest : public testing::TestWithParam<FilterCase> {};

TEST_P(ObjectFilterTest, KeepsRowsHoldingEveryTerm) {
    const FilterCase& c = GetParam();
    EXPECT_EQ(namesOf(DelverModel::filterObjects(table(), c.filter)), c.kept) << c.filter;
}

INSTANTIATE_TEST_SUITE_P(
    Filters, ObjectFilterTest,
    testing::Values(
        // Empty and blanks-only filters keep everything in order.
        FilterCase{"",
                   {"Supply temp", "AI 3 setpoint copy", "Fan status", "Return temp", "Pressure",
                    "Température Salle"}},
        FilterCase{"   ",
                   {"Supply temp", "AI 3 setpoint copy", "Fan status", "Return temp", "Pressure",
                    "Température Salle"}},
        // Both terms anywhere in the search text: AI 13 by abbreviation and instance, the
        // analog value by its name.
        FilterCase{"ai 3", {"Supply temp", "AI 3 setpoint copy"}},
        // The type name, and a description holding it.
        FilterCase{"analog-input", {"Supply temp", "Fan status", "Return temp"}},
        // Letter case does not matter, in the filter or the row, beyond ASCII too.
        FilterCase{"SUPPLY", {"Supply temp"}}, FilterCase{"température", {"Température Salle"}},
        FilterCase{"TEMPÉRATURE", {"Température Salle"}},
        // Blanks between terms may repeat.
        FilterCase{"  return   19 ", {"Return temp"}},
        // The value column is searched.
        FilterCase{"inactive", {"Température Salle"}},
        // Units and status are not.
        FilterCase{"kpa", {}}, FilterCase{"in-alarm", {}}, FilterCase{"fault", {}},
        // A tab belongs to the term, so it matches nothing here.
        FilterCase{"supply\ttemp", {}},
        // Every term must match.
        FilterCase{"supply return", {}}));

TEST(ObjectFilter, ModelWithoutSelectedDeviceShowsNothing) {
    DelverModel model;
    model.setFilterText("");
    EXPECT_TRUE(model.filteredObjects().empty());
    model.setFilterText("ai");
    EXPECT_TRUE(model.filteredObjects().empty());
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
    std::vector<ReadAccessSpec> accesses = DelverModel::refreshAccesses(rows);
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

DeviceEntry device(std::uint32_t instance, const std::string& address) {
    DeviceEntry entry;
    entry.device.instance = instance;
    entry.id = std::to_string(instance) + "@" + address;
    return entry;
}

TEST(DeviceOrder, ByInstanceThenByIdText) {
    std::vector<DeviceEntry> devices{device(20, "10.0.0.9"), device(5, "10.0.0.3:47809"),
                                     device(5, "10.0.0.10"), device(100, "10.0.0.1"),
                                     device(5, "10.0.0.3")};
    std::stable_sort(devices.begin(), devices.end(), DelverModel::devicePrecedes);
    std::vector<std::string> ids;
    for (const DeviceEntry& entry : devices) {
        ids.push_back(entry.id);
    }
    // Instance 100 after 20 (numbers, not text), equal instances by their address texts.
    EXPECT_EQ(ids, (std::vector<std::string>{"5@10.0.0.10", "5@10.0.0.3", "5@10.0.0.3:47809",
                                             "20@10.0.0.9", "100@10.0.0.1"}));
    EXPECT_FALSE(DelverModel::devicePrecedes(devices[0], devices[0]));
}

}  // namespace
}  // namespace delver
