// The object table's filter: the rows it keeps, and the model's filtered rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/DelverModel.h"
#include "app/ObjectFilter.h"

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
    EXPECT_EQ(namesOf(filterObjects(table(), c.filter)), c.kept) << c.filter;
    EXPECT_EQ(anyObjectMatches(table(), c.filter), !c.kept.empty()) << c.filter;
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

TEST(ObjectFilter, AnEmptyTableHasNoMatchEvenForAnEmptyFilter) {
    EXPECT_TRUE(filterObjects({}, "").empty());
    EXPECT_FALSE(anyObjectMatches({}, ""));
    EXPECT_FALSE(anyObjectMatches({}, "ai"));
}

TEST(ObjectFilter, ModelWithoutSelectedDeviceShowsNothing) {
    DelverModel model;
    model.setFilterText("");
    EXPECT_TRUE(model.filteredObjects().empty());
    model.setFilterText("ai");
    EXPECT_TRUE(model.filteredObjects().empty());
}

}  // namespace
}  // namespace delver
