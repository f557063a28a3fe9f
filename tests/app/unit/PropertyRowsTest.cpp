// The property pane's rows: state texts, order, duplicates, failures, which rows are writable,
// and notified values put in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/DelverModel.h"
#include "app/PropertyRows.h"
#include "localization/L10nFailure.h"
#include "protocol/ValueFormatter.h"

namespace delver {
namespace {

constexpr ObjectType multiStateValue(19);
constexpr ObjectType analogValue(2);
constexpr ObjectType analogInput(0);

// Leaving index empty gives a whole-property result. An index marks the result as indexed, which
// propertyRows drops as a row and notifiedRows ignores.
PropertyResult valueResult(std::uint32_t property, std::vector<BACnetValue> values,
                           std::optional<std::uint32_t> index = std::nullopt) {
    return PropertyResult{PropertyReference{PropertyID(property), index},
                          PropertyResult::Outcome::value(std::move(values))};
}

// Failed results are always whole-property results.
PropertyResult failedResult(std::uint32_t property, RequestFailure failure) {
    return PropertyResult{PropertyReference{PropertyID(property), std::nullopt},
                          PropertyResult::Outcome::failure(std::move(failure))};
}

// Each word becomes a character-string value, in the given order, which is the form in which state
// texts are listed.
std::vector<BACnetValue> texts(std::initializer_list<const char*> words) {
    std::vector<BACnetValue> values;
    for (const char* word : words) {
        values.push_back(BACnetValue::characterString(word));
    }
    return values;
}

std::vector<std::uint32_t> idsOf(const std::vector<PropertyRow>& rows) {
    std::vector<std::uint32_t> ids;
    for (const PropertyRow& r : rows) {
        ids.push_back(r.id.rawValue());
    }
    return ids;
}

// This returns the first row with the property, or nullptr, so a test can assert that a row is
// absent.
const PropertyRow* find(const std::vector<PropertyRow>& rows, std::uint32_t property) {
    for (const PropertyRow& r : rows) {
        if (r.id.rawValue() == property) {
            return &r;
        }
    }
    return nullptr;
}

struct StateTextCase {
    const char* label;
    BACnetValue presentValue;
    std::vector<BACnetValue> stateTexts;
    const char* expected;
};

class PresentValueStateTextTest : public testing::TestWithParam<StateTextCase> {};

TEST_P(PresentValueStateTextTest, NamesTheStateOfAnUnsignedPresentValue) {
    const StateTextCase& c = GetParam();
    // Property 85 is the present value and 110 the state-text list, as the cases and later
    // comments name them.
    std::vector<PropertyResult> results{valueResult(85, {c.presentValue}),
                                        valueResult(110, c.stateTexts)};
    auto rows = propertyRows(results, multiStateValue);
    const PropertyRow* presentValue = find(rows, 85);
    ASSERT_NE(presentValue, nullptr) << c.label;
    EXPECT_EQ(presentValue->text, c.expected) << c.label;
    // The row keeps the raw value; only its text gains the state name.
    EXPECT_EQ(presentValue->values, std::vector<BACnetValue>{c.presentValue}) << c.label;
    EXPECT_FALSE(presentValue->failed);
}

// An unsigned value n names the nth text, counting from 1: 2 gives "Auto" and 3 gives "On". The
// values 0 and 4 fall outside the list, and an empty text, a text that is not a string, an
// enumerated value or no texts all leave the bare number.
INSTANTIATE_TEST_SUITE_P(
    StateTexts, PresentValueStateTextTest,
    testing::Values(
        StateTextCase{"second state", BACnetValue::unsignedInteger(2), texts({"Off", "Auto", "On"}),
                      "2 \u00B7 Auto"},
        StateTextCase{"last state", BACnetValue::unsignedInteger(3), texts({"Off", "Auto", "On"}),
                      "3 \u00B7 On"},
        StateTextCase{"zero", BACnetValue::unsignedInteger(0), texts({"Off", "Auto", "On"}), "0"},
        StateTextCase{"beyond the list", BACnetValue::unsignedInteger(4),
                      texts({"Off", "Auto", "On"}), "4"},
        StateTextCase{"empty state text", BACnetValue::unsignedInteger(2), texts({"Off", "", "On"}),
                      "2"},
        StateTextCase{"a state text that is no string",
                      BACnetValue::unsignedInteger(2),
                      {BACnetValue::characterString("Off"), BACnetValue::unsignedInteger(9)},
                      "2"},
        StateTextCase{"enumerated", BACnetValue::enumerated(2), texts({"Off", "Auto", "On"}), "2"},
        StateTextCase{"no state texts", BACnetValue::unsignedInteger(2), {}, "2"}));

TEST(PropertyRows, StateTextsComeOnlyFromTheFirstStateTextResult) {
    // A failed first state-text result gives no state texts, even when an indexed one follows.
    std::vector<PropertyResult> results{
        valueResult(85, {BACnetValue::unsignedInteger(1)}),
        failedResult(110, RequestFailure::error(2, 32)),
        valueResult(110, texts({"Off"}), 1),
    };
    auto rows = propertyRows(results, multiStateValue);
    ASSERT_NE(find(rows, 85), nullptr);
    // The failed first result left no state texts, so the value shows only its number.
    EXPECT_EQ(find(rows, 85)->text, "1");

    // An indexed first result still gives its texts.
    std::vector<PropertyResult> indexedFirst{valueResult(110, texts({"Low", "High"}), 0),
                                             valueResult(85, {BACnetValue::unsignedInteger(2)})};
    rows = propertyRows(indexedFirst, multiStateValue);
    // The indexed result's texts still name the state, but the result itself becomes no row.
    EXPECT_EQ(find(rows, 85)->text, "2 \u00B7 High");
    EXPECT_EQ(find(rows, 110), nullptr);
}

TEST(PropertyRows, LeadingPropertiesFirstThenByNameEachOnce) {
    std::vector<PropertyResult> results{
        valueResult(81, {BACnetValue::boolean(false)}),                      // out-of-service
        valueResult(28, texts({"desc"})),                                    // description
        valueResult(1000, {BACnetValue::unsignedInteger(1)}),                // proprietary-1000
        valueResult(111, {BACnetValue::unsignedInteger(0)}),                 // status-flags
        valueResult(77, texts({"name"}), 0),                                 // indexed: dropped
        valueResult(117, {BACnetValue::enumerated(62)}),                     // units
        valueResult(103, {BACnetValue::enumerated(0)}),                      // reliability
        valueResult(85, {BACnetValue::real(21.5F)}),                         // present-value
        valueResult(512, {BACnetValue::unsignedInteger(2)}),                 // proprietary-512
        valueResult(75, {BACnetValue::objectID(ObjectID(analogValue, 3))}),  // identifier
        valueResult(79, {BACnetValue::enumerated(2)}),                       // object-type
        valueResult(77, texts({"Room"})),                                    // object-name
        valueResult(36, {BACnetValue::enumerated(0)}),                       // event-state
        valueResult(77, texts({"Second name"})),                             // repeated: dropped
        valueResult(104, {BACnetValue::real(0.0F)}),                         // relinquish-default
    };
    // Seven leading properties come first, in a fixed order: name, type, identifier, present
    // value, units, status flags and description. The rest follow by name: event-state,
    // out-of-service, the two proprietary ones, reliability and relinquish-default.
    auto rows = propertyRows(results, analogValue);
    // Proprietary 1000 before 512: names compare character by character.
    EXPECT_EQ(idsOf(rows), (std::vector<std::uint32_t>{77, 79, 75, 85, 117, 111, 28, 36, 81, 1000,
                                                       512, 103, 104}));
    // The first whole-property object-name wins; the indexed one before it and the repeated one
    // after it are dropped.
    EXPECT_EQ(find(rows, 77)->text, "Room");
}

TEST(PropertyRows, ARefusedPropertyIsAFailedRowWithTheFailureText) {
    RequestFailure refused = RequestFailure::error(2, 32);
    std::vector<PropertyResult> results{valueResult(77, texts({"Room"})),
                                        failedResult(104, refused)};
    auto rows = propertyRows(results, analogValue);
    // The failed row comes second because object-name is a leading property.
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[1].id, PropertyID(104));
    EXPECT_TRUE(rows[1].failed);
    EXPECT_TRUE(rows[1].values.empty());
    // The failed row has no values, and its text is the localized failure text.
    EXPECT_EQ(rows[1].text, L10n::Failure::requestFailureText(refused));
    EXPECT_FALSE(rows[1].text.empty());
}

TEST(PropertyRowOrder, IsAStrictOrder) {
    PropertyRow name{PropertyID(77), "", {}, false};
    PropertyRow description{PropertyID(28), "", {}, false};
    PropertyRow alpha{PropertyID(0), "", {}, false};  // acked-transitions
    EXPECT_TRUE(propertyRowPrecedes(name, description));
    EXPECT_FALSE(propertyRowPrecedes(description, name));
    // Description precedes acked-transitions although it comes later by name, because description
    // is a leading property.
    EXPECT_TRUE(propertyRowPrecedes(description, alpha));
    EXPECT_FALSE(propertyRowPrecedes(name, name));
    EXPECT_FALSE(propertyRowPrecedes(alpha, alpha));
}

struct WritableCase {
    const char* label;
    PropertyRow row;
    bool writable;
};

class WritableRowTest : public testing::TestWithParam<WritableCase> {};

TEST_P(WritableRowTest, DecidesByFailureValueCountAndListProperties) {
    EXPECT_EQ(isWritableRow(GetParam().row), GetParam().writable) << GetParam().label;
}

// Each value is a copy of real 1.0 and the text is empty, so a case differs only in property,
// value count and the failed flag.
PropertyRow rowWith(std::uint32_t property, std::size_t values, bool failed = false) {
    return PropertyRow{PropertyID(property), "",
                       std::vector<BACnetValue>(values, BACnetValue::real(1.0F)), failed};
}

// A row is writable when it has at most one value and has not failed. List properties are never
// writable, even with one value or none.
INSTANTIATE_TEST_SUITE_P(Rows, WritableRowTest,
                         testing::Values(WritableCase{"present value", rowWith(85, 1), true},
                                         WritableCase{"empty value list", rowWith(28, 0), true},
                                         WritableCase{"failed row", rowWith(85, 0, true), false},
                                         WritableCase{"three values", rowWith(104, 3), false},
                                         WritableCase{"two values", rowWith(104, 2), false},
                                         WritableCase{"object-list", rowWith(76, 1), false},
                                         WritableCase{"priority-array with one value",
                                                      rowWith(87, 1), false},
                                         WritableCase{"state-text", rowWith(110, 1), false},
                                         WritableCase{"weekly-schedule", rowWith(123, 1), false},
                                         WritableCase{"log-buffer", rowWith(131, 1), false},
                                         WritableCase{"property-list", rowWith(371, 0), false}));

TEST(NotifiedRows, NotifiedValuesReplaceRowsWithoutAddingOrRemoving) {
    std::vector<PropertyRow> rows{
        {PropertyID(77), "Room", {BACnetValue::characterString("Room")}, false},
        {PropertyID(85), "20", {BACnetValue::real(20.0F)}, false},
        {PropertyID(111), "old flags", {BACnetValue::unsignedInteger(0)}, false},
        {PropertyID(103), "refused", {}, true},
    };
    COVNotification notification;
    notification.object = ObjectID(analogInput, 1);
    notification.values = {
        valueResult(85, {BACnetValue::real(23.5F)}),
        // An indexed result changes no row, even one of the same property.
        valueResult(85, {BACnetValue::real(99.0F)}, 1),
        // A property without a row adds none.
        valueResult(81, {BACnetValue::boolean(true)}),
        PropertyResult{PropertyReference{PropertyID(111), std::nullopt},
                       PropertyResult::Outcome::failure(RequestFailure::error(2, 32))},
        // A failed row takes new values but stays failed.
        valueResult(103, {BACnetValue::enumerated(0)}),
    };
    auto updated = notifiedRows(rows, notification);
    // The same four rows come back in the same order: nothing is added or removed.
    ASSERT_EQ(updated.size(), 4U);
    // No result names object-name, so its row is unchanged.
    EXPECT_EQ(updated[0], rows[0]);
    EXPECT_EQ(updated[1].values, std::vector<BACnetValue>{BACnetValue::real(23.5F)});
    // The text is rebuilt from the new value.
    EXPECT_EQ(updated[1].text, "23.5");
    EXPECT_FALSE(updated[1].failed);
    // A result carrying a failure leaves its row as it was.
    EXPECT_EQ(updated[2], rows[2]);
    EXPECT_TRUE(updated[3].failed);
    EXPECT_EQ(updated[3].values, std::vector<BACnetValue>{BACnetValue::enumerated(0)});
    // The new text comes from the same list formatting as any other row.
    EXPECT_EQ(updated[3].text,
              ValueFormatter::listText(updated[3].values, PropertyID(103), analogInput));
}

TEST(WritableRow, NothingIsWritableWhileStopped) {
    DelverModel model;
    // A model that is stopped refuses writes: both forms of write leave no error message and no
    // output.
    EXPECT_FALSE(model.canWrite());
    model.setWriteText("5");
    model.write(false);
    model.write(true);
    EXPECT_EQ(model.errorMessage(), std::nullopt);
    EXPECT_TRUE(model.outputIsEmpty());
}

}  // namespace
}  // namespace delver
