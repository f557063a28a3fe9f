// Plotted objects of read devices sampled by the model's timer into the plot store.
#include <QTemporaryDir>

#include "app/PlotStore.h"
#include "tests/app/loopback/ModelFixture.h"

namespace delver::test {
namespace {

using namespace std::chrono_literals;

// The fixture samples the plot quickly, so a test can wait for several samples within a short run.
class PlottingTest : public ModelFixture {
  protected:
    // Only plot sampling (40ms) and publishing (10ms) are shortened. Every other interval stays at
    // the quick value.
    static DelverModel::Timings quickSampling() {
        DelverModel::Timings timings = quickTimings();
        timings.plotSample = 40ms;
        timings.plotPublish = 10ms;
        return timings;
    }
};

TEST_F(PlottingTest, APlottedInputIsSampledEveryTickFromItsReadRow) {
    makeFarm(farmOptions(1, 5));
    makeModel(quickSampling());
    startAndAskFarm();
    ASSERT_TRUE(allSettled(1));
    ASSERT_EQ(model().selectedDeviceID(), idOf(0));

    const ObjectID input(ObjectType::analogInput, 2);
    model().togglePlot(input);
    ASSERT_TRUE(model().isPlotted(input));
    // With a single device listed, the line's name has no device prefix. Compare the two-device
    // name in the next test.
    EXPECT_EQ(model().plotted().begin()->second, "AI 2 \u00B7 Input 2");
    EXPECT_TRUE(model().showPlotter());
    // The first point comes at once, the next ones from the timer.
    EXPECT_GE(model().plot().sampleIndex(), 1);
    // Waiting until latestSample reaches 4 guarantees at least four points, which the loop below
    // relies on.
    ASSERT_TRUE(runUntil([&] { return model().plot().latestSample() >= 4; }));

    const std::vector<PlotSeries>& series = model().plot().series();
    ASSERT_EQ(series.size(), 1u);
    EXPECT_EQ(series[0].name, "AI 2 \u00B7 Input 2");
    ASSERT_GE(series[0].points.size(), 4u);
    // The x values are consecutive sample numbers from 1. Each y is the farm's fixed present value
    // for instance 2.
    std::int64_t x = 0;
    for (const PlotPoint& point : series[0].points) {
        EXPECT_EQ(point.x, ++x);
        EXPECT_EQ(point.y, DeviceFarm::presentValueOf(2));
    }
    EXPECT_EQ(series[0].statistics->decimals, 0);
}

TEST_F(PlottingTest, StopHoldsTheLineAndTheNextStartBeginsAnEmptyPlot) {
    makeFarm(farmOptions(2, 3));
    makeModel(quickSampling());
    startAndAskFarm();
    ASSERT_TRUE(allSettled(2));
    model().setSelectedDeviceID(idOf(1));
    model().togglePlot(ObjectID(ObjectType::analogInput, 1));
    // With two devices listed, the line names its device.
    EXPECT_EQ(model().plotted().begin()->second, "1001 \u00B7 AI 1 \u00B7 Input 1");
    ASSERT_TRUE(runUntil([&] { return model().plot().latestSample() >= 2; }));

    // stop halts sampling. The index stays unchanged over 200ms, five sample periods, while the
    // line and its series are kept.
    model().stop();
    std::int64_t stoppedAt = model().plot().sampleIndex();
    runFor(200ms);
    EXPECT_EQ(model().plot().sampleIndex(), stoppedAt);
    EXPECT_EQ(model().plotted().size(), 1u);
    EXPECT_FALSE(model().plot().series().empty());

    // A new start clears the plotted objects and the series and sets latestSample back to 0. The
    // colour counter is not reset.
    model().start(true);
    ASSERT_TRUE(model().isRunning());
    EXPECT_TRUE(model().plotted().empty());
    EXPECT_TRUE(model().plot().series().empty());
    EXPECT_EQ(model().plot().latestSample(), 0);
    // Colours go on from where they were.
    EXPECT_EQ(model().plot().nextColor(), 1);
}

}  // namespace
}  // namespace delver::test
