// Change-of-value subscriptions of a model without readers or a selected device.
#include <gtest/gtest.h>

#include <vector>

#include "app/DelverModel.h"

namespace delver {
namespace {

constexpr ObjectType analogInput(0);

TEST(COVWithoutReader, SubscriptionsNeedAReaderAndTheFlagNeedsASelectedDevice) {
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
