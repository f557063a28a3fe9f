// The property pane against a device: loading, order, state texts, failures and selection.
#include <algorithm>

#include "localization/L10nFailure.h"
#include "tests/app/loopback/LiveFixture.h"

namespace delver::test {
namespace {

using namespace std::chrono_literals;

class PropertiesPaneTest : public LiveFixture {
  protected:
    // Returns the raw property numbers of the pane's rows in shown order, so whole orderings can
    // be compared.
    std::vector<std::uint32_t> shownProperties() {
        std::vector<std::uint32_t> ids;
        for (const PropertyRow& shown : model().properties()) {
            ids.push_back(shown.id.rawValue());
        }
        return ids;
    }
};

TEST_F(PropertiesPaneTest, SelectingAnObjectLoadsOrderedRowsWithStateTextsAndFailures) {
    SimulatedDevice& device = makeDevice();
    std::uint32_t object = SimulatedDevice::packed(multiStateValue, 4);
    // Stored out of the pane's order on purpose.
    device.setProperty(object, 110,
                       concat({wire::applicationText("Off"), wire::applicationText("Auto"),
                               wire::applicationText("On")}));
    device.setProperty(object, 28, wire::applicationText("Mode"));
    device.setProperty(object, 85, wire::applicationUnsigned(2));
    device.setProperty(object, 74, wire::applicationUnsigned(3));  // number-of-states
    device.setProperty(object, 111, wire::applicationStatusFlags());
    device.setProperty(object, 77, wire::applicationText("Fan mode"));
    device.setProperty(object, 79, wire::applicationEnumerated(multiStateValue));
    device.setProperty(object, 75, wire::applicationObject(object));
    // The same class and code pair, 2 and 32, is given to RequestFailure::error below to build the
    // expected failure text.
    device.refuseProperty(object, 103, 2, 32);  // reliability: refused
    makeModel();
    ASSERT_TRUE(startWith({&device}));

    // propertiesLoading is recorded at each change. Expecting exactly {true, false} means one load
    // raised the spinner once and cleared it once.
    std::vector<bool> spinner;
    QObject::connect(&model(), &DelverModel::propertiesLoadingChanged, &model(),
                     [&] { spinner.push_back(model().propertiesLoading()); });
    ASSERT_TRUE(selectAndLoad(multiStateValue, 4));
    EXPECT_EQ(spinner, (std::vector<bool>{true, false}));

    // Leading ones first, then by name: number-of-states, reliability, state-text.
    EXPECT_EQ(shownProperties(),
              (std::vector<std::uint32_t>{77, 79, 75, 85, 111, 28, 74, 103, 110}));
    // Present value 2 is shown with "Auto", the second of the three state texts, so states are
    // counted from 1.
    EXPECT_EQ(propertyRow(85)->text, "2 \u00B7 Auto");
    EXPECT_EQ(propertyRow(77)->text, "Fan mode");
    // A refused property still gets a row: it is marked failed and carries the localized failure
    // text.
    EXPECT_TRUE(propertyRow(103)->failed);
    EXPECT_EQ(propertyRow(103)->text,
              L10n::Failure::requestFailureText(RequestFailure::error(2, 32)));
    // After loading, the present value row is selected without being asked.
    EXPECT_EQ(model().selectedPropertyID(), PropertyID(85));
    EXPECT_TRUE(model().canWrite());
    // A list property is never writable.
    model().setSelectedPropertyID(PropertyID(110));
    EXPECT_FALSE(model().canWrite());
    // A failed row cannot be written either.
    model().setSelectedPropertyID(PropertyID(103));
    EXPECT_FALSE(model().canWrite());
    model().setSelectedPropertyID(PropertyID(85));
    EXPECT_TRUE(model().canWrite());
    // Being able to write also requires a running model.
    model().stop();
    EXPECT_FALSE(model().canWrite());
}

TEST_F(PropertiesPaneTest, AnObjectWithoutPresentValueEndsWithNoRowSelected) {
    SimulatedDevice& device = makeDevice();
    makeModel();
    ASSERT_TRUE(startWith({&device}));
    // The present value is selected before loading. The object loaded below has no such row, so
    // the selection ends empty.
    model().setSelectedPropertyID(PropertyID(85));
    ASSERT_TRUE(selectAndLoad(8, device.instance()));
    EXPECT_EQ(model().selectedPropertyID(), std::nullopt);
    // Row 112 exists, so the pane did load; only the selection was cleared.
    EXPECT_NE(propertyRow(112), nullptr);
}

TEST_F(PropertiesPaneTest, ALateAnswerForAnObjectNoLongerSelectedChangesNothing) {
    SimulatedDevice& device = makeDevice();
    addAnalog(device, analogValue, 1, 1.0F);
    addAnalog(device, analogValue, 2, 2.0F);
    makeModel();
    ASSERT_TRUE(startWith({&device}));
    // Delaying the answers lets both selections go out before either answer comes back.
    device.setAnswerDelay(SimulatedDevice::readPropertyMultiple, 300ms);

    std::vector<std::string> namesShown;
    // Records the name text each time the rows change, so a briefly shown stale name would be
    // caught.
    QObject::connect(&model(), &DelverModel::propertiesChanged, &model(), [&] {
        for (const PropertyRow& shown : model().properties()) {
            if (shown.id == PropertyID(77)) {
                namesShown.push_back(shown.text);
            }
        }
    });
    model().setSelectedObjectID(objectID(analogValue, 1));
    // This second selection follows at once and supersedes the first while its read is still
    // unanswered.
    model().setSelectedObjectID(objectID(analogValue, 2));
    ASSERT_TRUE(runUntil([&] { return !model().propertiesLoading(); }));
    runFor(500ms);  // the first object's answer has come and gone
    // Only object 2's name is ever shown: the first object's late answer is dropped, not shown and
    // then replaced.
    EXPECT_EQ(namesShown, std::vector<std::string>{"Analog 2"});
}

TEST_F(PropertiesPaneTest, AFailedLoadEndsTheSpinnerAndReportsWithoutFailingTheDevice) {
    SimulatedDevice& device = makeDevice();
    addAnalog(device, analogValue, 1, 1.0F);
    makeModel();
    ASSERT_TRUE(startWith({&device}));
    // With the device silent, the property load can only time out.
    device.setSilent(true);
    model().setSelectedObjectID(objectID(analogValue, 1));
    EXPECT_TRUE(model().propertiesLoading());
    ASSERT_TRUE(runUntil([&] { return !model().propertiesLoading(); }));
    // The pane is left empty, the failure is reported and counted as one timeout, yet the device
    // stays ready.
    EXPECT_TRUE(model().properties().empty());
    EXPECT_TRUE(model().problem().has_value());
    EXPECT_EQ(model().statistics().timeouts, 1);
    EXPECT_TRUE(entry(idOf(device))->status.isReady());
}

TEST_F(PropertiesPaneTest, StopEmptiesNothingButANewSelectionWithoutReaderEmptiesThePane) {
    SimulatedDevice& device = makeDevice();
    addAnalog(device, analogValue, 1, 1.0F);
    addAnalog(device, analogValue, 2, 2.0F);
    makeModel();
    ASSERT_TRUE(startWith({&device}));
    ASSERT_TRUE(selectAndLoad(analogValue, 1));
    // Stopping keeps the rows already loaded.
    model().stop();
    EXPECT_FALSE(model().properties().empty());
    // After stop there is no reader, so a new selection empties the pane and starts no load.
    model().setSelectedObjectID(objectID(analogValue, 2));
    EXPECT_TRUE(model().properties().empty());
    EXPECT_FALSE(model().propertiesLoading());
}

}  // namespace
}  // namespace delver::test
