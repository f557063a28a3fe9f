// A change-of-value notification put into the property pane's rows.
#include <gtest/gtest.h>

#include <vector>

#include "app/DelverModel.h"
#include "protocol/ValueFormatter.h"

namespace delver {
namespace {

constexpr ObjectType analogInput(0);

PropertyResult valueResult(std::uint32_t property, std::vector<BACnetValue> values,
                           std::optional<std::uint32_t> index = std::nullopt) {
    return PropertyResult{PropertyReference{PropertyID(property), index},
                          PropertyResult::Outcome::value(std::move(values))};
}

TEST(COVRows, NotifiedValuesReplaceRowsWithoutAddingOrRemoving) {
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
    auto updated = DelverModel::notifiedRows(rows, notification);
    ASSERT_EQ(updated.size(), 4U);
    EXPECT_EQ(updated[0], rows[0]);
    EXPECT_EQ(updated[1].values, std::vector<BACnetValue>{BACnetValue::real(23.5F)});
    EXPECT_EQ(updated[1].text, "23.5");
    EXPECT_FALSE(updated[1].failed);
    // A result carrying a failure leaves its row as it was.
    EXPECT_EQ(updated[2], rows[2]);
    EXPECT_TRUE(updated[3].failed);
    EXPECT_EQ(updated[3].values, std::vector<BACnetValue>{BACnetValue::enumerated(0)});
    EXPECT_EQ(updated[3].text,
              ValueFormatter::listText(updated[3].values, PropertyID(103), analogInput));
}

TEST(COVRows, SubscriptionsNeedAReaderAndTheFlagNeedsASelectedDevice) {
    DelverModel model;
    ObjectID object(analogInput, 1);
    model.setSubscription(true, object, "1@127.0.0.1");
    model.setSubscription(false, object, "1@127.0.0.1");
    EXPECT_FALSE(model.isSubscribed(object));
    EXPECT_EQ(model.problem(), std::nullopt);
    EXPECT_EQ(model.statistics(), DelverStatistics{});
}

}  // namespace
}  // namespace delver
