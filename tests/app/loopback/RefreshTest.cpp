// The value refresh: what it asks, when it does nothing, failures, and other devices' plots.
#include "localization/L10nDevices.h"
#include "tests/app/loopback/LiveFixture.h"
#include "tests/reader/support/ScriptedDevice.h"
#include "tests/support/Watchdog.h"

namespace delver::test {
namespace {

using namespace std::chrono_literals;

class RefreshTest : public LiveFixture {
  protected:
    // ReadPropertyMultiple requests that ask for property all (the property pane's reads).
    static std::size_t allPropertyReads(const SimulatedDevice& device) {
        // Counts asked entries of property 8, not requests. One request asking property 8 of two
        // objects adds 2.
        std::size_t count = 0;
        for (const Bytes& data : device.requestsOf(SimulatedDevice::readPropertyMultiple)) {
            for (const RequestedProperty& asked : requestedProperties(data)) {
                count += asked.property == 8 ? 1 : 0;
            }
        }
        return count;
    }

    // A running model with both devices listed, analog input 2 of `other` plotted and
    // `selected` selected.
    void plotOnOtherDevice(SimulatedDevice& selected, SimulatedDevice& other) {
        // togglePlot acts on the selected device, so the other device is selected just for the
        // toggle and the first is selected again afterwards.
        makeModel();
        ASSERT_TRUE(startWith({&selected, &other}));
        model().setSelectedDeviceID(idOf(other));
        model().togglePlot(objectID(analogInput, 2));
        model().setSelectedDeviceID(idOf(selected));
        // A failed ASSERT here only returns from this helper, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop the test.
        ASSERT_EQ(model().plotted().size(), 1U);
    }
};

TEST_F(RefreshTest, AsksOnlyTheValueColumnsAndSkipsWhileItsReadIsOutstanding) {
    SimulatedDevice& device = makeDevice();
    addAnalog(device, analogInput, 1, 20.0F);
    std::uint32_t binary = SimulatedDevice::packed(binaryInput, 2);
    device.setProperty(binary, 77, wire::applicationText("Fan"));
    device.setProperty(binary, 85, wire::applicationEnumerated(0));
    device.setProperty(binary, 111, wire::applicationStatusFlags());
    // This notification class object has only a name. The refresh must ask nothing of it.
    device.setProperty(SimulatedDevice::packed(notificationClass, 3), 77,
                       wire::applicationText("NC"));
    makeModel();
    ASSERT_TRUE(startWith({&device}));
    const std::string id = idOf(device);
    ASSERT_EQ(model().selectedDeviceID(), id);
    // Requests from the initial read are counted first, so the checks below count only refresh
    // reads.
    const std::size_t before = device.requestsOf(SimulatedDevice::readPropertyMultiple).size();

    device.setProperty(SimulatedDevice::packed(analogInput, 1), 85, wire::applicationReal(31.5F));
    // The delay keeps the first refresh's read outstanding when the second refresh arrives.
    device.setAnswerDelay(SimulatedDevice::readPropertyMultiple, 300ms);
    model().refresh();
    model().refresh();  // while the first read is outstanding: nothing at all
    ASSERT_TRUE(runUntil([&] { return row(id, analogInput, 1)->value == "31.5"; }));
    // The extra time lets any request the second refresh might have sent reach the device before
    // counting.
    runFor(100ms);

    auto requests = device.requestsOf(SimulatedDevice::readPropertyMultiple);
    // Exactly one request more: the second refresh sent nothing at all.
    ASSERT_EQ(requests.size(), before + 1);
    std::vector<RequestedProperty> asked = requestedProperties(requests.back());
    std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;
    for (const RequestedProperty& property : asked) {
        // No asked property carries an array index; whole values are read.
        EXPECT_FALSE(property.index.has_value());
        pairs.emplace_back(property.object, property.property);
    }
    // The device's system status, present value and flags of the value objects, and nothing
    // of the notification class.
    const std::vector<std::pair<std::uint32_t, std::uint32_t>> expected{
        {device.deviceObject(), 112},
        {SimulatedDevice::packed(analogInput, 1), 85},
        {SimulatedDevice::packed(analogInput, 1), 111},
        {binary, 85},
        {binary, 111}};
    // The device's status comes first. Then comes each value object in table order, present value
    // before flags.
    EXPECT_EQ(pairs, expected);
    // The refresh updates the row's number as well as its text.
    EXPECT_EQ(row(id, analogInput, 1)->number, 31.5);

    // Once that read has ended the next refresh reads again.
    model().refresh();
    ASSERT_TRUE(runUntil([&] {
        return device.requestsOf(SimulatedDevice::readPropertyMultiple).size() == before + 2;
    }));
}

TEST_F(RefreshTest, DoesNothingWhileTheSelectedDeviceIsStillBeingRead) {
    SimulatedDevice& device = makeDevice();
    addAnalog(device, analogInput, 1, 1.0F);
    addAnalog(device, analogInput, 2, 2.0F);
    device.setAnswerDelay(SimulatedDevice::readPropertyMultiple, 150ms);
    makeModel();
    model().setRefreshSeconds(0);
    // The model is started and discovery run by hand, instead of through startWith, so the refresh
    // can be called while the device is still being read.
    model().setAddressText(device.endpoint().description());
    model().start(true);
    model().discoverAtAddress();
    const std::string id = idOf(device);
    ASSERT_TRUE(runUntil([&] { return entry(id) != nullptr; }));
    // With answers delayed by 150ms, the device's first read is still under way here.
    ASSERT_TRUE(entry(id)->status.isReading());
    model().refresh();
    ASSERT_TRUE(runUntil([&] { return entry(id)->status.isReady(); }));
    // This leaves time for a refresh request to arrive had one been sent.
    runFor(400ms);
    // Every ReadPropertyMultiple was part of reading the device: each asks for object names.
    for (const Bytes& data : device.requestsOf(SimulatedDevice::readPropertyMultiple)) {
        bool asksNames = false;
        for (const RequestedProperty& asked : requestedProperties(data)) {
            asksNames = asksNames || asked.property == 77;
        }
        EXPECT_TRUE(asksNames);
    }
}

TEST_F(RefreshTest, ReloadsTheSelectedObjectsPropertiesSilently) {
    SimulatedDevice& device = makeDevice();
    addAnalog(device, analogValue, 1, 5.0F);
    makeModel();
    ASSERT_TRUE(startWith({&device}));
    ASSERT_TRUE(selectAndLoad(analogValue, 1));
    // A selected row and typed write text that a silent reload must keep.
    model().setSelectedPropertyID(PropertyID(28));
    model().setWriteText("typed");
    int loadingChanges = 0;
    QObject::connect(&model(), &DelverModel::propertiesLoadingChanged, &model(),
                     [&] { ++loadingChanges; });
    // Baseline count of property-all reads before the refresh.
    const std::size_t reads = allPropertyReads(device);

    device.setProperty(SimulatedDevice::packed(analogValue, 1), 85, wire::applicationReal(6.5F));
    model().refresh();
    ASSERT_TRUE(runUntil([&] {
        const PropertyRow* presentValue = propertyRow(85);
        return presentValue && presentValue->text == "6.5";
    }));
    // One more property-all read shows the refresh reloaded the pane as well as the table.
    EXPECT_EQ(allPropertyReads(device), reads + 1);
    // No loading change at all, so the reload raises no spinner.
    EXPECT_EQ(loadingChanges, 0);
    EXPECT_EQ(model().selectedPropertyID(), PropertyID(28));
    EXPECT_EQ(model().writeText(), "typed");
}

TEST_F(RefreshTest, ThePanesReloadFollowsRefreshesThatComeFasterThanItsReads) {
    SimulatedDevice& device = makeDevice();
    addAnalog(device, analogInput, 1, 29.5F);
    makeModel();
    ASSERT_TRUE(startWith({&device}));
    ASSERT_TRUE(selectAndLoad(analogInput, 1));
    device.setProperty(SimulatedDevice::packed(analogInput, 1), 85, wire::applicationReal(33.0F));
    // A slow device and a refresh tried again and again: each starts as soon as the value read
    // before it has ended, long before that read and the pane's reload behind it have both.
    device.setAnswerDelay(SimulatedDevice::readPropertyMultiple, 80ms);
    // True once the pane's present value row shows the given text; false while that row is
    // missing.
    const auto paneShows = [&](const char* text) {
        const PropertyRow* presentValue = propertyRow(85);
        return presentValue && presentValue->text == text;
    };
    // Each pass calls refresh and runs 10ms. With 80ms answers most calls fall while a read is
    // outstanding and are skipped. The wait ends only if the pane's reload still catches up,
    // within the 3s watchdog.
    ASSERT_TRUE(runUntil(
        [&] {
            model().refresh();
            runFor(10ms);
            return paneShows("33");
        },
        watchdog(3s)));
    // And it keeps following the device's value, as the table does.
    device.setProperty(SimulatedDevice::packed(analogInput, 1), 85, wire::applicationReal(30.25F));
    ASSERT_TRUE(runUntil(
        [&] {
            model().refresh();
            runFor(10ms);
            return paneShows("30.25");
        },
        watchdog(3s)));
    // The table row shows the same value as the pane.
    EXPECT_EQ(row(idOf(device), analogInput, 1)->value, "30.25");
}

TEST_F(RefreshTest, ATimeoutMarksTheDeviceNoAnswerAndEndsItsRefreshes) {
    SimulatedDevice& device = makeDevice();
    addAnalog(device, analogInput, 1, 1.0F);
    makeModel();
    ASSERT_TRUE(startWith({&device}));
    const std::string id = idOf(device);
    ASSERT_TRUE(selectAndLoad(analogInput, 1));

    // With the device silent, the refresh's value read times out.
    device.setSilent(true);
    model().refresh();
    ASSERT_TRUE(runUntil([&] { return entry(id)->status.isFailed(); }));
    // The status becomes failed with the localized no-answer text.
    EXPECT_EQ(entry(id)->status, DeviceEntry::Status::failed(L10n::Devices::noAnswer()));
    EXPECT_TRUE(model().problem().has_value());
    // The silent property reload behind it times out too, and reports nothing.
    runFor(700ms);
    // Still one timeout after 700ms: the pane reload's timeout is not counted.
    EXPECT_EQ(model().statistics().timeouts, 1);
    const std::size_t asked = device.requestsOf(SimulatedDevice::readPropertyMultiple).size();
    const auto timeouts = model().statistics().timeouts;

    // A failed device is not refreshed, nor is its pane reloaded.
    model().refresh();
    runFor(700ms);
    EXPECT_EQ(device.requestsOf(SimulatedDevice::readPropertyMultiple).size(), asked);
    EXPECT_EQ(model().statistics().timeouts, timeouts);
    // The row keeps "1" from the initial read.
    EXPECT_EQ(row(id, analogInput, 1)->value, "1");
}

TEST_F(RefreshTest, ARefreshThatFailsWhileItsDeviceIsReadAgainLeavesTheNewReadAlone) {
    SimulatedDevice& device = makeDevice();
    addAnalog(device, analogInput, 1, 1.0F);
    makeModel();
    ASSERT_TRUE(startWith({&device}));
    const std::string id = idOf(device);
    ASSERT_EQ(model().selectedDeviceID(), id);
    const std::size_t before = device.requestsOf(SimulatedDevice::readPropertyMultiple).size();

    // The refresh's read gets no answer; the read again waits behind it, then succeeds.
    device.ignoreNext(SimulatedDevice::readPropertyMultiple);
    model().refresh();
    // The test waits until the refresh's request has reached the device, so the re-read really
    // starts after it.
    ASSERT_TRUE(runUntil([&] {
        return device.requestsOf(SimulatedDevice::readPropertyMultiple).size() == before + 1;
    }));
    // Records every status the device takes from here on.
    StatusRecorder statuses(model(), id);
    model().readDevice(id);
    ASSERT_TRUE(runUntil([&] { return entry(id)->status.isReady(); }));
    // No failed status at any point: the refresh that got no answer never marks the re-read device
    // failed.
    for (const DeviceEntry::Status& status : statuses.statuses()) {
        EXPECT_FALSE(status.isFailed()) << testing::PrintToString(status);
    }
    EXPECT_EQ(model().problem(), std::nullopt);
    // No timeout is counted either, so the dropped refresh leaves no trace.
    EXPECT_EQ(model().statistics().timeouts, 0);
    EXPECT_EQ(row(id, analogInput, 1)->value, "1");
    // Refreshing goes on with the new reader.
    device.setProperty(SimulatedDevice::packed(analogInput, 1), 85, wire::applicationReal(4.5F));
    // The next refresh goes through the reader made by the re-read and picks up the new value.
    model().refresh();
    EXPECT_TRUE(runUntil([&] { return row(id, analogInput, 1)->value == "4.5"; }));
}

TEST_F(RefreshTest, PlottedObjectsOfOtherDevicesRefreshSilently) {
    SimulatedDevice& selected = makeDevice(2000);
    addAnalog(selected, analogInput, 1, 1.0F);
    SimulatedDevice& other = makeDevice(3000);
    addAnalog(other, analogInput, 1, 10.0F);
    addAnalog(other, analogInput, 2, 20.0F);
    ASSERT_NO_FATAL_FAILURE(plotOnOtherDevice(selected, other));
    const std::string otherID = idOf(other);
    // Baseline request count for the plotted device only.
    const std::size_t before = other.requestsOf(SimulatedDevice::readPropertyMultiple).size();

    other.setProperty(SimulatedDevice::packed(analogInput, 1), 85, wire::applicationReal(11.0F));
    other.setProperty(SimulatedDevice::packed(analogInput, 2), 85, wire::applicationReal(21.0F));
    model().refresh();
    ASSERT_TRUE(runUntil([&] { return row(otherID, analogInput, 2)->number == 21.0; }));
    auto requests = other.requestsOf(SimulatedDevice::readPropertyMultiple);
    ASSERT_EQ(requests.size(), before + 1);
    std::vector<RequestedProperty> asked = requestedProperties(requests.back());
    // The refresh asked the other device for a single property of a single object.
    ASSERT_EQ(asked.size(), 1U);
    EXPECT_EQ(asked[0].object, SimulatedDevice::packed(analogInput, 2));
    EXPECT_EQ(asked[0].property, 85U);
    // Only the plotted object was read.
    EXPECT_EQ(row(otherID, analogInput, 1)->number, 10.0);

    // A failure there changes nothing: no banner, no count, no status.
    other.setSilent(true);
    runFor(100ms);
    model().refresh();
    runFor(1200ms);
    // The silent refresh sent exactly one request and no retry.
    EXPECT_EQ(other.requestsOf(SimulatedDevice::readPropertyMultiple).size(), before + 2);
    EXPECT_TRUE(entry(otherID)->status.isReady());
    EXPECT_EQ(model().problem(), std::nullopt);
    EXPECT_EQ(model().statistics().timeouts, 0);
    // The plotted row keeps the value from the earlier refresh.
    EXPECT_EQ(row(otherID, analogInput, 2)->number, 21.0);
}

TEST_F(RefreshTest, APlottedObjectOfADeviceStillBeingReadIsNotRefreshed) {
    SimulatedDevice& selected = makeDevice(2000);
    addAnalog(selected, analogInput, 1, 1.0F);
    SimulatedDevice& other = makeDevice(3000);
    addAnalog(other, analogInput, 2, 20.0F);
    ASSERT_NO_FATAL_FAILURE(plotOnOtherDevice(selected, other));
    const std::string otherID = idOf(other);

    // The other device is read again, slowly enough for the refresh to come in between.
    other.setAnswerDelay(SimulatedDevice::readPropertyMultiple, 200ms);
    const std::size_t before = other.requestsOf(SimulatedDevice::readPropertyMultiple).size();
    const std::size_t selectedBefore =
        selected.requestsOf(SimulatedDevice::readPropertyMultiple).size();
    // The re-read starts at once, so the status is already reading when the refresh comes.
    model().readDevice(otherID);
    ASSERT_TRUE(entry(otherID)->status.isReading());
    model().refresh();
    ASSERT_TRUE(runUntil([&] { return entry(otherID)->status.isReady(); }));
    runFor(300ms);
    // The selected device was refreshed; every request to the other was part of its reading,
    // each asking for object names.
    EXPECT_GT(selected.requestsOf(SimulatedDevice::readPropertyMultiple).size(), selectedBefore);
    const auto requests = other.requestsOf(SimulatedDevice::readPropertyMultiple);
    ASSERT_GT(requests.size(), before);
    // Only requests after the baseline are checked; all of them belong to the re-read.
    for (std::size_t i = before; i < requests.size(); ++i) {
        bool asksNames = false;
        for (const RequestedProperty& asked : requestedProperties(requests[i])) {
            asksNames = asksNames || asked.property == 77;
        }
        EXPECT_TRUE(asksNames) << "request " << i;
    }
}

TEST_F(RefreshTest, TheTimerRefreshesEveryRefreshSeconds) {
    SimulatedDevice& device = makeDevice();
    addAnalog(device, analogInput, 1, 1.0F);
    DelverModel::Timings timings = quickTimings();
    // Each refresh second lasts 100ms, so a one-second interval refreshes about every 100ms.
    timings.refreshSecond = 100ms;
    makeModel(timings);
    ASSERT_TRUE(startWith({&device}));
    const std::size_t before = device.requestsOf(SimulatedDevice::readPropertyMultiple).size();
    model().setRefreshSeconds(1);
    device.setProperty(SimulatedDevice::packed(analogInput, 1), 85, wire::applicationReal(2.5F));
    // No refresh is called by hand, so three more requests show the timer has fired at least three
    // times.
    ASSERT_TRUE(runUntil([&] {
        return device.requestsOf(SimulatedDevice::readPropertyMultiple).size() >= before + 3;
    }));
    // The value read by the timer reaches the table row.
    EXPECT_EQ(row(idOf(device), analogInput, 1)->value, "2.5");
}

}  // namespace
}  // namespace delver::test
