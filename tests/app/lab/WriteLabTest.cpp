// Writing, releasing and change-of-value subscriptions against the independent peer device.
#include <gtest/gtest.h>

#include <QStringList>
#include <optional>
#include <string>

#include "tests/app/lab/LabFixture.h"

namespace delver::test {
namespace {

constexpr ObjectType analogValue(2);

// Tests on one peer device that write to it and subscribe to it. They read the results from the
// object's row, from the selected object's property rows and from the log.
class LiveLabTest : public LabFixture {
  protected:
    // Gives the text of the selected object's property row with PropertyID(85), or nothing while
    // that row is not among the loaded properties. The tests compare it with the values they
    // wrote.
    std::optional<std::string> presentValueText() const {
        for (const PropertyRow& property : model_->properties()) {
            if (property.id == PropertyID(85)) {
                return property.text;
            }
        }
        return std::nullopt;
    }

    // A logged notification frame holding this text.
    bool notificationLogged(const std::string& text) const {
        // The log is searched line by line so that the value and the service name must appear on
        // the same line, not merely somewhere in the whole log.
        const QStringList lines = model_->output().plainText().split('\n');
        for (const QString& line : lines) {
            const std::string utf8 = line.toStdString();
            if (utf8.find(text) != std::string::npos &&
                utf8.find("UnconfirmedCOVNotification") != std::string::npos) {
                return true;
            }
        }
        return false;
    }
};

// Writes 42.5 at priority 8 and then releases it with write(true). Both the object row and the
// property pane must follow each step, and the log must show each write with its priority.
TEST_F(LiveLabTest, AWrittenValueIsReadBackAndItsReleaseRestoresTheDefault) {
    DELVER_REQUIRE_PEER();
    netns::PeerOptions options;
    options.instance = 4801;
    netns::PeerDevice peer(*lab_, options);
    ASSERT_TRUE(startAndRead(peer));
    const ObjectID setpoint(analogValue, 1);
    ASSERT_EQ(row(setpoint).id, setpoint);
    EXPECT_EQ(row(setpoint).value, "50");  // the peer's relinquish default

    model_->setSelectedObjectID(setpoint);
    // The pane must first show the default of 50, so the later change to 42.5 can only come from
    // the write.
    ASSERT_TRUE(runUntil([&] { return presentValueText() == "50"; }));
    ASSERT_TRUE(model_->canWrite());
    model_->setWritePriority(8);
    model_->setWriteText("42.5");
    model_->write(false);
    ASSERT_TRUE(runUntil([&] { return row(setpoint).value == "42.5"; }));
    EXPECT_TRUE(runUntil([&] { return presentValueText() == "42.5"; }));
    EXPECT_EQ(model_->problem(), std::nullopt);
    EXPECT_EQ(model_->writeText(), "");
    // The priority array now holds the value at priority 8.
    for (const PropertyRow& property : model_->properties()) {
        if (property.id == PropertyID(87)) {
            // The array holds 16 entries counted from priority 1, so priority 8 sits at index 7.
            ASSERT_EQ(property.values.size(), 16U);
            EXPECT_EQ(property.values[7], BACnetValue::real(42.5F));
        }
    }

    // write(true) sends null at the priority set above, which is why the value falls back to the
    // relinquish default of 50.
    model_->write(true);
    ASSERT_TRUE(runUntil([&] { return row(setpoint).value == "50"; }));
    EXPECT_TRUE(runUntil([&] { return presentValueText() == "50"; }));
    const std::string log = model_->output().plainText().toStdString();
    EXPECT_NE(log.find("\u270E AV 1 present-value = 42.5 @8"), std::string::npos) << log;
    EXPECT_NE(log.find("\u270E AV 1 present-value = null @8"), std::string::npos) << log;
}

// Subscribes to AV 2 and then writes 61.5 without setting a priority. The notifications must reach
// both the log and the object row, and the row's cov flag must stay set.
TEST_F(LiveLabTest, ASubscriptionBringsTheDevicesNotificationsIntoTheRow) {
    DELVER_REQUIRE_PEER();
    netns::PeerOptions options;
    options.instance = 4802;
    netns::PeerDevice peer(*lab_, options);
    ASSERT_TRUE(startAndRead(peer));
    const ObjectID setpoint(analogValue, 2);  // relinquish default 60
    model_->setSubscription(true, setpoint, id_);
    // The row's cov flag shows that the subscription has taken hold; if it never appears, the
    // failure message prints the model's problem text.
    ASSERT_TRUE(runUntil([&] { return row(setpoint).cov; })) << model_->problem().value_or("");
    EXPECT_TRUE(model_->isSubscribed(setpoint));

    // The peer notifies at once, and after every accepted write: the frames are logged.
    ASSERT_TRUE(runUntil([&] { return notificationLogged("AV 2 present-value = 60"); }));
    model_->setSelectedObjectID(setpoint);
    ASSERT_TRUE(runUntil([&] { return presentValueText() == "60"; }));
    model_->setWriteText("61.5");
    model_->write(false);
    ASSERT_TRUE(runUntil([&] { return notificationLogged("AV 2 present-value = 61.5"); }));
    EXPECT_TRUE(runUntil([&] { return row(setpoint).value == "61.5"; }));
    EXPECT_TRUE(row(setpoint).cov);

    // Unsubscribing clears isSubscribed at once, with no wait for the device.
    model_->setSubscription(false, setpoint, id_);
    EXPECT_FALSE(model_->isSubscribed(setpoint));
    EXPECT_EQ(model_->problem(), std::nullopt);
}

}  // namespace
}  // namespace delver::test
