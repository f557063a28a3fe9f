// Change-of-value subscriptions: subscribe, renew, cancel, notifications and their filters.
#include <optional>

#include "localization/L10nCOV.h"
#include "localization/L10nFailure.h"
#include "protocol/BACnetNames.h"
#include "tests/app/loopback/LiveFixture.h"

namespace delver::test {
namespace {

using namespace std::chrono_literals;

class COVSubscriptionTest : public LiveFixture {
  protected:
    // A running model with analog input 1 of a listed, selected device; the model waits
    // `timeoutMs` for each answer.
    void start(DelverModel::Timings timings = quickTimings(), std::int64_t timeoutMs = 500) {
        device_ = &makeDevice();
        addAnalog(*device_, analogInput, 1, 20.0F);
        addAnalog(*device_, analogInput, 2, 30.0F);
        makeModel(timings);
        model().setTimeoutMs(timeoutMs);
        ASSERT_TRUE(startWith({device_}));
        id_ = idOf(*device_);
    }

    bool flagOf(std::uint32_t instance) { return row(id_, analogInput, instance)->cov; }
    // The status column shows what the notification's flags say.
    bool inAlarm(std::uint32_t instance) {
        return row(id_, analogInput, instance)->status.find("in-alarm") != std::string::npos;
    }

    // The notification the device sends for analog input 1.
    void notify(std::uint32_t processID, float value, std::uint32_t deviceInstance = 2000,
                SimulatedDevice* from = nullptr) {
        std::vector<SimulatedDevice::Notified> values{
            {85, std::nullopt, wire::applicationReal(value)},
            {111, std::nullopt, Bytes{0x82, 0x04, 0x80}},  // in-alarm set
            {87, 1, wire::applicationReal(-1.0F)},         // indexed: no property row changes
            {85, 1, wire::applicationReal(-7.0F)},         // indexed: neither row nor pane
        };
        (from ? *from : *device_)
            .notify(*device_->asker(), processID, deviceInstance,
                    SimulatedDevice::packed(analogInput, 1), values);
    }

    SimulatedDevice& device() { return *device_; }
    const std::string& id() const { return id_; }

  private:
    SimulatedDevice* device_ = nullptr;
    std::string id_;
};

TEST_F(COVSubscriptionTest, SubscribingAsksForUnconfirmedNotificationsFor300Seconds) {
    start();
    model().setSubscription(true, objectID(analogInput, 1), id());
    EXPECT_FALSE(flagOf(1));  // only once the device accepted
    ASSERT_TRUE(runUntil([&] { return flagOf(1); }));
    EXPECT_TRUE(model().isSubscribed(objectID(analogInput, 1)));
    EXPECT_FALSE(model().isSubscribed(objectID(analogInput, 2)));
    ASSERT_EQ(device().subscriptions().size(), 1U);
    SimulatedDevice::Subscription sent = device().subscriptions()[0];
    EXPECT_EQ(sent.processID, model().covProcessID());
    EXPECT_EQ(sent.object, SimulatedDevice::packed(analogInput, 1));
    EXPECT_EQ(sent.confirmed, false);
    EXPECT_EQ(sent.lifetime, 300U);
    EXPECT_GE(model().covProcessID(), 1U);
    EXPECT_LE(model().covProcessID(), 4'000'000U);
}

TEST_F(COVSubscriptionTest, ANotificationUpdatesTheRowAndTheOpenPane) {
    start();
    model().setSubscription(true, objectID(analogInput, 1), id());
    ASSERT_TRUE(runUntil([&] { return flagOf(1); }));
    device().setProperty(SimulatedDevice::packed(analogInput, 1), 87,
                         concat({Bytes{0x00}, wire::applicationReal(5.0F)}));
    ASSERT_TRUE(selectAndLoad(analogInput, 1));
    const std::size_t rows = model().properties().size();
    ASSERT_NE(propertyRow(87), nullptr);
    const PropertyRow priorities = *propertyRow(87);

    notify(model().covProcessID(), 33.25F);
    ASSERT_TRUE(runUntil([&] { return inAlarm(1); }));
    const ObjectEntry* updated = row(id(), analogInput, 1);
    EXPECT_EQ(updated->value, "33.25");
    EXPECT_EQ(updated->number, 33.25);
    EXPECT_TRUE(updated->cov);
    EXPECT_NE(updated->status.find("in-alarm"), std::string::npos) << updated->status;
    EXPECT_EQ(propertyRow(85)->text, "33.25");
    EXPECT_NE(propertyRow(111)->text.find("in-alarm"), std::string::npos);
    EXPECT_EQ(model().properties().size(), rows);
    EXPECT_EQ(*propertyRow(87), priorities);
    // The other row is untouched.
    EXPECT_EQ(row(id(), analogInput, 2)->value, "30");
}

TEST_F(COVSubscriptionTest, NotificationsForOthersAreIgnored) {
    start();
    SimulatedDevice& sameHostOtherPort = makeDevice(2000);
    const std::uint32_t pid = model().covProcessID();
    const std::uint32_t otherPID = pid == 4'000'000 ? pid - 1 : pid + 1;
    notify(otherPID, 99.0F);
    notify(pid, 98.0F, 2001);                      // another device instance
    notify(pid, 97.0F, 2000, &sameHostOtherPort);  // right instance, another UDP port
    runFor(500ms);
    EXPECT_EQ(row(id(), analogInput, 1)->value, "20");
    // The filter itself works: the right one goes through.
    notify(pid, 96.0F);
    ASSERT_TRUE(runUntil([&] { return inAlarm(1); }));
    EXPECT_EQ(row(id(), analogInput, 1)->value, "96");
}

TEST_F(COVSubscriptionTest, CancellingClearsTheFlagAtOnceAndSendsNoLifetime) {
    start();
    model().setSubscription(true, objectID(analogInput, 1), id());
    ASSERT_TRUE(runUntil([&] { return flagOf(1); }));
    device().refuseService(SimulatedDevice::subscribeCOV, 5, 0);
    model().setSubscription(false, objectID(analogInput, 1), id());
    EXPECT_FALSE(flagOf(1));
    ASSERT_TRUE(
        runUntil([&] { return device().requestsOf(SimulatedDevice::subscribeCOV).size() == 2; }));
    runFor(300ms);
    // The refusal of the cancellation changes neither the flag nor the banner.
    EXPECT_FALSE(flagOf(1));
    EXPECT_EQ(model().problem(), std::nullopt);
    // Without a lifetime the request cancels; nothing else follows the object.
    auto requests = device().requestsOf(SimulatedDevice::subscribeCOV);
    Bytes expected = concat({wire::contextUnsigned(0, model().covProcessID()),
                             wire::contextObject(1, SimulatedDevice::packed(analogInput, 1))});
    EXPECT_EQ(requests.back(), expected);
}

TEST_F(COVSubscriptionTest, ALateSubscribeSuccessDoesNotUndoALaterCancel) {
    start();
    // The subscription's answer arrives after the user has cancelled.
    device().setAnswerDelay(SimulatedDevice::subscribeCOV, 250ms);
    model().setSubscription(true, objectID(analogInput, 1), id());
    model().setSubscription(false, objectID(analogInput, 1), id());
    ASSERT_TRUE(
        runUntil([&] { return device().requestsOf(SimulatedDevice::subscribeCOV).size() == 2; }));
    runFor(600ms);  // both answers are in
    EXPECT_FALSE(flagOf(1));

    // Subscribing again afterwards works as before.
    device().setAnswerDelay(SimulatedDevice::subscribeCOV, 0ms);
    model().setSubscription(true, objectID(analogInput, 1), id());
    EXPECT_TRUE(runUntil([&] { return flagOf(1); }));
}

TEST_F(COVSubscriptionTest, RenewalsRepeatAndATimedOutRenewalClearsTheFlagWithABanner) {
    // Longer than the answer timeout (500 ms), so renewals never overlap.
    DelverModel::Timings timings = quickTimings();
    timings.covRenewal = 700ms;
    start(timings);
    model().setSubscription(true, objectID(analogInput, 1), id());
    ASSERT_TRUE(runUntil([&] { return flagOf(1); }));
    ASSERT_TRUE(runUntil([&] { return device().subscriptions().size() >= 3; }));
    for (const SimulatedDevice::Subscription& renewal : device().subscriptions()) {
        EXPECT_EQ(renewal.object, SimulatedDevice::packed(analogInput, 1));
        EXPECT_EQ(renewal.lifetime, 300U);
    }
    EXPECT_TRUE(flagOf(1));

    device().setSilentFor(SimulatedDevice::subscribeCOV, true);
    ASSERT_TRUE(runUntil([&] { return !flagOf(1); }));
    EXPECT_EQ(model().statistics().timeouts, 1);
    EXPECT_EQ(model().problem(),
              L10n::COV::subscribeFailed(
                  "AI 1", L10n::Failure::requestFailureText(RequestFailure::timeout())));
    // Later renewals skip the object.
    const std::size_t asked = device().requestsOf(SimulatedDevice::subscribeCOV).size();
    runFor(1000ms);
    EXPECT_EQ(device().requestsOf(SimulatedDevice::subscribeCOV).size(), asked);
}

TEST_F(COVSubscriptionTest, ASubscriptionOutlivesAReadAgainOfItsDevice) {
    start();
    model().setSubscription(true, objectID(analogInput, 1), id());
    ASSERT_TRUE(runUntil([&] { return flagOf(1); }));
    const std::size_t subscribed = device().subscriptions().size();
    model().readDevice(id());
    EXPECT_TRUE(entry(id())->objects.empty());
    ASSERT_TRUE(runUntil([&] { return entry(id())->status.isReady(); }));
    // The flag is back in the new row without a new subscription.
    EXPECT_TRUE(flagOf(1));
    EXPECT_FALSE(flagOf(2));
    EXPECT_TRUE(model().isSubscribed(objectID(analogInput, 1)));
    EXPECT_EQ(device().subscriptions().size(), subscribed);
}

TEST_F(COVSubscriptionTest, ASubscriptionIsRenewedWhileItsDeviceIsReadAgain) {
    DelverModel::Timings timings = quickTimings();
    timings.covRenewal = 250ms;
    // The object list below takes longer than the usual timeout to come.
    start(timings, 5000);
    model().setSubscription(true, objectID(analogInput, 1), id());
    ASSERT_TRUE(runUntil([&] { return flagOf(1); }));

    constexpr std::uint8_t objectList = SimulatedDevice::readProperty;
    device().setAnswerDelay(objectList, 800ms);
    const std::size_t servicesBefore = device().services().size();
    model().readDevice(id());
    ASSERT_TRUE(runUntil([&] { return entry(id())->status.isReady(); }));
    EXPECT_TRUE(flagOf(1));
    EXPECT_FALSE(flagOf(2));

    // While the rows were gone, renewals went on: they wait behind the object list's request
    // and come before the first row batch.
    const std::vector<std::uint8_t> services = device().services();
    auto list = std::find(services.begin() + static_cast<std::ptrdiff_t>(servicesBefore),
                          services.end(), objectList);
    ASSERT_NE(list, services.end());
    ASSERT_NE(list + 1, services.end());
    EXPECT_EQ(*(list + 1), SimulatedDevice::subscribeCOV);
    // And after it, with the flag in the new row.
    const std::size_t renewed = device().subscriptions().size();
    ASSERT_TRUE(runUntil([&] { return device().subscriptions().size() >= renewed + 2; }));
    for (const SimulatedDevice::Subscription& renewal : device().subscriptions()) {
        EXPECT_EQ(renewal.object, SimulatedDevice::packed(analogInput, 1));
    }
    EXPECT_TRUE(model().isSubscribed(objectID(analogInput, 1)));
}

TEST_F(COVSubscriptionTest, AReadAgainThatFailsBeforeItsRowsEndsTheRenewals) {
    DelverModel::Timings timings = quickTimings();
    timings.covRenewal = 250ms;
    start(timings);
    model().setSubscription(true, objectID(analogInput, 1), id());
    ASSERT_TRUE(runUntil([&] { return flagOf(1); }));
    // The identity read of the read again gets no answer: no rows show the subscription.
    device().ignoreNext(SimulatedDevice::readPropertyMultiple);
    model().readDevice(id());
    ASSERT_TRUE(runUntil([&] { return entry(id())->status.isFailed(); }));
    runFor(300ms);  // renewals already asked for end
    const std::size_t asked = device().requestsOf(SimulatedDevice::subscribeCOV).size();
    runFor(800ms);
    EXPECT_EQ(device().requestsOf(SimulatedDevice::subscribeCOV).size(), asked);
}

TEST_F(COVSubscriptionTest, ARefusedSubscriptionLeavesNoFlagAndNamesTheObject) {
    start();
    device().refuseService(SimulatedDevice::subscribeCOV, 5, 0);
    model().setSubscription(true, objectID(analogInput, 2), id());
    ASSERT_TRUE(runUntil([&] { return model().problem().has_value(); }));
    EXPECT_FALSE(flagOf(2));
    EXPECT_EQ(model().problem(),
              L10n::COV::subscribeFailed(
                  "AI 2", L10n::Failure::requestFailureText(RequestFailure::error(5, 0))));
    EXPECT_EQ(model().statistics().timeouts, 0);
}

TEST_F(COVSubscriptionTest, ARefusalThatArrivesWhileAnotherDeviceIsSelectedNamesItsDevice) {
    start();
    SimulatedDevice& other = makeDevice(2001);
    addAnalog(other, analogInput, 2, 40.0F);
    ASSERT_TRUE(discover(other));
    struct Case {
        const char* name;
        // The device selected when the refusal arrives; none: no device.
        std::optional<std::string> selected;
        bool named;
    };
    const Case cases[] = {{"the subscribed device", id(), false},
                          {"another device with an AI 2", idOf(other), true},
                          {"no device", std::nullopt, true}};
    // The refusal arrives through the event loop, so after the selection that follows the
    // request.
    device().refuseService(SimulatedDevice::subscribeCOV, 5, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model().setProblem(std::nullopt);
        model().setSelectedDeviceID(id());
        model().setSubscription(true, objectID(analogInput, 2), id());
        model().setSelectedDeviceID(c.selected);
        ASSERT_TRUE(runUntil([&] { return model().problem().has_value(); }));
        const std::string what = c.named ? L10n::Failure::onDevice("AI 2", "Live device") : "AI 2";
        EXPECT_EQ(model().problem(),
                  L10n::COV::subscribeFailed(
                      what, L10n::Failure::requestFailureText(RequestFailure::error(5, 0))));
    }
}

TEST_F(COVSubscriptionTest, StopClearsEveryFlagAndItsRenewalsFailQuietly) {
    start();
    model().setSubscription(true, objectID(analogInput, 1), id());
    ASSERT_TRUE(runUntil([&] { return flagOf(1); }));
    device().setSilentFor(SimulatedDevice::subscribeCOV, true);
    model().setSubscription(true, objectID(analogInput, 2), id());
    model().stop();
    runFor(300ms);
    EXPECT_FALSE(flagOf(1));
    EXPECT_FALSE(flagOf(2));
    EXPECT_EQ(model().problem(), std::nullopt);
    // No reader after Stop: nothing is sent.
    const std::size_t asked = device().requestsOf(SimulatedDevice::subscribeCOV).size();
    model().setSubscription(true, objectID(analogInput, 1), id());
    runFor(200ms);
    EXPECT_EQ(device().requestsOf(SimulatedDevice::subscribeCOV).size(), asked);
}

}  // namespace
}  // namespace delver::test
