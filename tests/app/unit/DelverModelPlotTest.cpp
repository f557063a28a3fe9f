// The model's side of plotting: labels, the 16-line limit, toggling off and the sample tick.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <string>
#include <vector>

#include "app/DelverModel.h"
#include "app/PlotStore.h"
#include "localization/L10nPlotter.h"
#include "tests/app/support/ModelTestAccess.h"

namespace delver {

namespace {

using Access = DelverModelTestAccess;

// Object types built from raw numbers. The label tests expect their short texts to be "AI" for
// `analogInput` and "BV" for `binaryValue`.
const ObjectType analogInput{0};
const ObjectType binaryValue{5};

// An object row as the model would list it. A `std::nullopt` number stands for an object that has
// no value to sample, so a plotted key on such a row adds no point to a tick.
ObjectEntry row(ObjectID id, std::string name, std::optional<double> number) {
    ObjectEntry entry;
    entry.id = id;
    entry.name = std::move(name);
    entry.number = number;
    return entry;
}

// A device entry already marked ready, so its objects count as listed. Its id follows the
// instance-at-address form that `deviceEntryID` produces.
DeviceEntry device(std::string id, std::uint32_t instance, std::vector<ObjectEntry> objects) {
    DeviceEntry entry;
    entry.id = std::move(id);
    entry.device.instance = instance;
    entry.status = DeviceEntry::Status::ready();
    entry.objects = std::move(objects);
    return entry;
}

// Each test gets a fresh temporary folder, a settings file inside it and a model that reads that
// file. The members are built in declaration order, which must stay folder, store, model, because
// the store's path comes from the folder and the model takes the store.
class DelverModelPlotTest : public testing::Test {
  protected:
    DelverModelPlotTest()
        : settings_(folder_.filePath("settings.conf")), model_(settings_, fastTimings()) {}

    // Publishing is cut to one millisecond so published series show up quickly; every other timing
    // keeps its default.
    static DelverModel::Timings fastTimings() {
        DelverModel::Timings timings;
        timings.plotPublish = std::chrono::milliseconds(1);
        return timings;
    }

    // One device "1000@a" with analog inputs 1 (named, 21.5), 2 (no name, 3.25), 3 (no number).
    void listOneDevice() {
        // Only the device's listed rows supply names and numbers for labels and samples. Selecting
        // the device is what lets `togglePlot` act on it.
        Access::setDevices(model_, {device("1000@a", 1000,
                                           {row({analogInput, 1}, "Outside air", 21.5),
                                            row({analogInput, 2}, "", 3.25),
                                            row({analogInput, 3}, "Broken", std::nullopt)})});
        model_.setSelectedDeviceID("1000@a");
    }

    // Returns a readable placeholder instead of dereferencing `end()`, so an unexpected absence
    // shows up in the failure message.
    std::string labelOf(const std::string& deviceID, ObjectID object) const {
        auto entry = model_.plotted().find(ObjectKey{deviceID, object});
        return entry == model_.plotted().end() ? "(not plotted)" : entry->second;
    }

    QTemporaryDir folder_;
    SettingsStore settings_;
    DelverModel model_;
};

// `togglePlot` needs a selected device that is also in the list. It is tried with no selection and
// then with an unlisted id; neither adds a key nor turns the plotter on.
TEST_F(DelverModelPlotTest, NothingIsPlottedWithoutASelectedListedDevice) {
    Access::setDevices(model_, {device("1000@a", 1000, {row({analogInput, 1}, "T", 1.0)})});
    model_.togglePlot({analogInput, 1});
    EXPECT_TRUE(model_.plotted().empty());
    EXPECT_FALSE(model_.isPlotted({analogInput, 1}));

    model_.setSelectedDeviceID("999@gone");
    model_.togglePlot({analogInput, 1});
    EXPECT_TRUE(model_.plotted().empty());
    EXPECT_FALSE(model_.showPlotter());
}

// A label is the object's short text and instance, followed by " · name" only when the row has a
// non-empty name. Object 9 has no row, so its label has no name part. Each of the three additions
// signals once, and the first one also turns on `showPlotter` and stores it.
TEST_F(DelverModelPlotTest, ALabelIsTheShortTextAndTheNameOfTheObject) {
    listOneDevice();
    int plottedSignals = 0;
    QObject::connect(&model_, &DelverModel::plottedChanged,
                     [&plottedSignals] { ++plottedSignals; });
    model_.togglePlot({analogInput, 1});
    model_.togglePlot({analogInput, 2});
    model_.togglePlot({analogInput, 9});  // not listed: no name to add
    EXPECT_EQ(labelOf("1000@a", {analogInput, 1}), "AI 1 \u00B7 Outside air");
    EXPECT_EQ(labelOf("1000@a", {analogInput, 2}), "AI 2");
    EXPECT_EQ(labelOf("1000@a", {analogInput, 9}), "AI 9");
    EXPECT_EQ(plottedSignals, 3);
    EXPECT_TRUE(model_.isPlotted({analogInput, 1}));
    EXPECT_FALSE(model_.isPlotted({analogInput, 3}));
    EXPECT_TRUE(model_.showPlotter());
    EXPECT_EQ(settings_.storeBoolean("showPlotter"), true);
}

// Once several devices are plotted, labels start with the device instance. A label equal to one
// already held gets one prime mark per earlier holder: the second device gets one prime and the
// third gets two.
TEST_F(DelverModelPlotTest, WithSeveralDevicesLabelsStartWithTheInstanceAndStayUnique) {
    // Three devices of one instance at different addresses: equal labels get primes.
    std::vector<ObjectEntry> objects{row({binaryValue, 4}, "Pump", 1.0)};
    Access::setDevices(model_, {device("5@10.0.0.1", 5, objects), device("5@10.0.0.2", 5, objects),
                                device("5@10.0.0.3", 5, objects)});
    for (const char* id : {"5@10.0.0.1", "5@10.0.0.2", "5@10.0.0.3"}) {
        model_.setSelectedDeviceID(id);
        model_.togglePlot({binaryValue, 4});
    }
    EXPECT_EQ(labelOf("5@10.0.0.1", {binaryValue, 4}), "5 \u00B7 BV 4 \u00B7 Pump");
    EXPECT_EQ(labelOf("5@10.0.0.2", {binaryValue, 4}), "5 \u00B7 BV 4 \u00B7 Pump\u2032");
    EXPECT_EQ(labelOf("5@10.0.0.3", {binaryValue, 4}), "5 \u00B7 BV 4 \u00B7 Pump\u2032\u2032");

    // Removing the first frees its label for the next object that needs it.
    model_.setSelectedDeviceID("5@10.0.0.1");
    // Off and on again: the first device's unprimed label was freed by the removal, so it gets
    // that label back.
    model_.togglePlot({binaryValue, 4});
    model_.togglePlot({binaryValue, 4});
    EXPECT_EQ(labelOf("5@10.0.0.1", {binaryValue, 4}), "5 \u00B7 BV 4 \u00B7 Pump");
}

// While running, each addition samples at once. Two additions therefore leave the sample index at
// 2, and removing a key leaves it there.
TEST_F(DelverModelPlotTest, TogglingOffRemovesTheKeyAndItsSeries) {
    listOneDevice();
    Access::setRunning(model_, true);
    model_.togglePlot({analogInput, 1});
    model_.togglePlot({analogInput, 2});
    model_.plot().publish();
    ASSERT_EQ(model_.plot().series().size(), 2u);

    model_.togglePlot({analogInput, 1});
    EXPECT_FALSE(model_.isPlotted({analogInput, 1}));
    EXPECT_EQ(model_.plotted().size(), 1u);
    ASSERT_EQ(model_.plot().series().size(), 1u);
    EXPECT_EQ(model_.plot().series()[0].name, "AI 2");
    // Removing adds no sample tick.
    EXPECT_EQ(model_.plot().sampleIndex(), 2);
}

// The graph holds at most 16 keys. A seventeenth is refused with the graph-full message, no key is
// added and no change is signalled.
TEST_F(DelverModelPlotTest, ASeventeenthObjectIsRefusedWithTheGraphFullAlert) {
    std::vector<ObjectEntry> objects;
    for (std::uint32_t instance = 1; instance <= 17; ++instance) {
        objects.push_back(row({analogInput, instance}, "", instance * 1.0));
    }
    Access::setDevices(model_, {device("1@a", 1, objects)});
    model_.setSelectedDeviceID("1@a");
    for (std::uint32_t instance = 1; instance <= 16; ++instance) {
        model_.togglePlot({analogInput, instance});
    }
    ASSERT_EQ(model_.plotted().size(), 16u);
    EXPECT_FALSE(model_.errorMessage().has_value());
    int plottedSignals = 0;
    QObject::connect(&model_, &DelverModel::plottedChanged,
                     [&plottedSignals] { ++plottedSignals; });

    model_.togglePlot({analogInput, 17});
    EXPECT_EQ(model_.errorMessage(), L10n::Plotter::graphFull());
    EXPECT_EQ(model_.plotted().size(), 16u);
    EXPECT_FALSE(model_.isPlotted({analogInput, 17}));
    EXPECT_EQ(plottedSignals, 0);

    // A plotted one can still be removed, which makes room again.
    model_.setErrorMessage(std::nullopt);
    model_.togglePlot({analogInput, 16});
    model_.togglePlot({analogInput, 17});
    EXPECT_TRUE(model_.isPlotted({analogInput, 17}));
    EXPECT_FALSE(model_.errorMessage().has_value());
}

// A sample tick while stopped records nothing. Once running, each tick appends a point of (tick,
// value) to every key that has a number. That gives AI 1 points {1, 21.5} and {2, 21.5}, since the
// row's value never changes.
TEST_F(DelverModelPlotTest, TheSampleTickRecordsOnlyWhileRunning) {
    listOneDevice();
    model_.togglePlot({analogInput, 1});
    model_.samplePlot();
    EXPECT_EQ(model_.plot().sampleIndex(), 0);

    Access::setRunning(model_, true);
    model_.togglePlot({analogInput, 2});  // samples at once
    EXPECT_EQ(model_.plot().sampleIndex(), 1);
    model_.samplePlot();
    EXPECT_EQ(model_.plot().sampleIndex(), 2);
    const std::vector<PlotSeries>& stored = model_.plot().storedSeries();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].name, "AI 1 \u00B7 Outside air");
    EXPECT_EQ(stored[0].points, (std::vector<PlotPoint>{{1, 21.5}, {2, 21.5}}));
    EXPECT_EQ(stored[1].name, "AI 2");
    EXPECT_EQ(stored[1].points, (std::vector<PlotPoint>{{1, 3.25}, {2, 3.25}}));
}

// Keys with no number, no row or no device contribute nothing, and a tick that samples nothing
// does not advance the index. It stays 0 here, and later stays 1 after the device list is emptied,
// while all three keys remain plotted.
TEST_F(DelverModelPlotTest, KeysWithoutADeviceARowOrANumberGiveNoSample) {
    listOneDevice();
    model_.togglePlot({analogInput, 3});  // no number
    model_.togglePlot({analogInput, 9});  // no row
    Access::setRunning(model_, true);
    model_.samplePlot();
    EXPECT_EQ(model_.plot().sampleIndex(), 0);  // a tick without samples is no tick

    model_.togglePlot({analogInput, 1});
    EXPECT_EQ(model_.plot().sampleIndex(), 1);
    // The device leaves the list: its keys stay plotted but sample nothing.
    Access::setDevices(model_, {});
    model_.samplePlot();
    EXPECT_EQ(model_.plot().sampleIndex(), 1);
    EXPECT_EQ(model_.plotted().size(), 3u);
    ASSERT_EQ(model_.plot().storedSeries().size(), 1u);
    EXPECT_EQ(model_.plot().storedSeries()[0].name, "AI 1 \u00B7 Outside air");
}

// Colour indices follow label order, not toggle or row order. "AI 1 · b" sorts before "AI 3 · c",
// which sorts before "BV 2 · a", giving colours 0, 1 and 2.
TEST_F(DelverModelPlotTest, LinesOfOneTickTakeTheirColoursInLabelOrder) {
    Access::setDevices(model_,
                       {device("7@a", 7,
                               {row({analogInput, 3}, "c", 3.0), row({analogInput, 1}, "b", 1.0),
                                row({binaryValue, 2}, "a", 0.0)})});
    model_.setSelectedDeviceID("7@a");
    // Plotted while stopped, so no line exists until the first tick.
    model_.togglePlot({analogInput, 3});
    model_.togglePlot({binaryValue, 2});
    model_.togglePlot({analogInput, 1});
    Access::setRunning(model_, true);
    model_.samplePlot();
    model_.plot().publish();
    std::vector<std::string> names;
    for (const PlotSeries& series : model_.plot().series()) {
        names.push_back(series.name + " #" + std::to_string(series.colorIndex));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"AI 1 \u00B7 b #0", "AI 3 \u00B7 c #1",
                                               "BV 2 \u00B7 a #2"}));
}

}  // namespace
}  // namespace delver
