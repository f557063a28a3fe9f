// The plot store: options from settings, sampling, the window, publishing, clearing and hiding.
#include "app/PlotStore.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace delver {
namespace {

using namespace std::chrono_literals;

// How many times a signal was emitted.
class SignalCount {
  public:
    // Signal can be any PlotStore signal: the lambda takes no arguments, so signals that carry a
    // value are counted the same way as those without one.
    template <typename Signal>
    SignalCount(PlotStore& store, Signal signal) {
        // The store is both the sender and the context object, and every test emits from the main
        // thread, so the call is direct: the count rises during the emit and can be checked as
        // soon as a setter returns.
        QObject::connect(&store, signal, &store, [this] { ++count_; });
    }
    int count() const { return count_; }

  private:
    int count_ = 0;
};

// Each test gets a fresh temporary folder, and settings_ starts from an empty INI text, so every
// option begins at its default and any plot key found in settings_ was written by the store.
class PlotStoreTest : public testing::Test {
  protected:
    // A store of its own settings file, holding exactly this INI text.
    SettingsStore settingsWithFile(const QByteArray& iniText) {
        // The counter gives each call its own file (plot1.conf, plot2.conf, ...), so cases in one
        // test never read one another's settings.
        QString path = folder_.filePath(QString("plot%1.conf").arg(++files_));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // Every text goes under a [General] header; an empty text gives a file holding only that
        // header.
        file.write("[General]\n" + iniText + "\n");
        file.close();
        return SettingsStore(path);
    }

    // A 1 ms delay keeps waitForPublish short; a test that must see samples held back before
    // publishing passes a longer delay.
    std::unique_ptr<PlotStore> makeStore(std::chrono::milliseconds delay = 1ms) {
        return std::make_unique<PlotStore>(settings_, delay);
    }

    // Runs the event loop until the pending publish has run (bounded generously for slow builds).
    static void waitForPublish(const PlotStore& store) {
        QDeadlineTimer deadline(30s);
        // This polls refreshScheduled rather than waiting for a signal, because a publish that
        // finds nothing new emits nothing; each processEvents turn is limited to 20 ms.
        while (store.refreshScheduled() && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        // An ASSERT in a helper only leaves the helper, so the calling test goes on and its later
        // checks also report the missing publish.
        ASSERT_FALSE(store.refreshScheduled());
    }

    // `ticks` ticks of one sample each for series `name`, y equal to the tick's number from 1.
    static void recordRamp(PlotStore& store, const std::string& name, int ticks) {
        // On a fresh store tick n becomes sample n, so after 1200 ticks the points run from (1, 1)
        // to (1200, 1200), with x equal to y.
        for (int tick = 1; tick <= ticks; ++tick) {
            store.record({{name, static_cast<double>(tick)}});
        }
    }

    // The folder is removed together with its files when the fixture is destroyed.
    QTemporaryDir folder_;
    int files_ = 0;
    // This is declared after folder_ and files_ because its initializer calls settingsWithFile,
    // which needs both to exist already.
    SettingsStore settings_ = settingsWithFile("");
};

// Reading the defaults must write nothing back: after construction settings_ holds none of the
// plot keys.
TEST_F(PlotStoreTest, StartsEmptyWithTheDefaultOptionsAndStoresNothingBack) {
    auto store = makeStore();
    EXPECT_TRUE(store->series().empty());
    EXPECT_EQ(store->latestSample(), 0);
    EXPECT_TRUE(store->hidden().empty());
    EXPECT_FALSE(store->paused());
    EXPECT_FALSE(store->smoothLines());
    EXPECT_TRUE(store->showStatistics());
    EXPECT_EQ(store->layout(), PlotLayout::shared);
    EXPECT_EQ(store->windowSize(), 500);
    EXPECT_EQ(store->nextColor(), 0);
    // With no samples the x domain is 0 to 1 rather than an empty range.
    EXPECT_EQ(store->xDomain(), std::make_pair(std::int64_t{0}, std::int64_t{1}));
    EXPECT_FALSE(store->rangesDiffer());
    // plotSeparateScales is checked as well: the store reads it but never writes it.
    for (const char* key : {"plotWindowSize", "plotSmoothLines", "plotLayout", "plotSeparateScales",
                            "plotShowStatistics"}) {
        EXPECT_FALSE(settings_.contains(key)) << key;
    }
}

TEST_F(PlotStoreTest, ReadsEachOptionByItsOwnRule) {
    struct Case {
        const char* ini;
        std::int64_t windowSize;
        bool smoothLines;
        PlotLayout layout;
        bool showStatistics;
    };
    // Window sizes are kept only if offered and whole (300, 5000.5 and "many" fall back to 500).
    // Both "true" and "yes" turn smooth lines on. A valid lower-case plotLayout wins; otherwise
    // plotSeparateScales=true gives stacked. Statistics turn off only for "false".
    const Case cases[] = {
        {"plotWindowSize=300", 500, false, PlotLayout::shared, true},
        {"plotWindowSize=1000", 1000, false, PlotLayout::shared, true},
        {"plotWindowSize=100\nplotSmoothLines=true", 100, true, PlotLayout::shared, true},
        {"plotWindowSize=5000.5", 500, false, PlotLayout::shared, true},
        {"plotWindowSize=many\nplotSmoothLines=yes", 500, true, PlotLayout::shared, true},
        {"plotSmoothLines=no", 500, false, PlotLayout::shared, true},
        {"plotSeparateScales=true", 500, false, PlotLayout::stacked, true},
        {"plotSeparateScales=false", 500, false, PlotLayout::shared, true},
        {"plotLayout=cards\nplotSeparateScales=true", 500, false, PlotLayout::cards, true},
        {"plotLayout=shared\nplotSeparateScales=true", 500, false, PlotLayout::shared, true},
        // A layout text in other letter case is no layout: the old option decides.
        {"plotLayout=Cards\nplotSeparateScales=true", 500, false, PlotLayout::stacked, true},
        {"plotLayout=Stacked", 500, false, PlotLayout::shared, true},
        {"plotLayout=stacked", 500, false, PlotLayout::stacked, true},
        {"plotShowStatistics=false", 500, false, PlotLayout::shared, false},
        {"plotShowStatistics=0", 500, false, PlotLayout::shared, true},
        {"plotShowStatistics=nothing", 500, false, PlotLayout::shared, true},
    };
    // Each case builds its store from a new file, so no case inherits another's options.
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.ini);
        PlotStore store(settingsWithFile(testCase.ini));
        EXPECT_EQ(store.windowSize(), testCase.windowSize);
        EXPECT_EQ(store.smoothLines(), testCase.smoothLines);
        EXPECT_EQ(store.layout(), testCase.layout);
        EXPECT_EQ(store.showStatistics(), testCase.showStatistics);
    }
}

TEST_F(PlotStoreTest, OptionSettersPersistEveryTimeAndSignalOnlyChanges) {
    auto store = makeStore();
    SignalCount smooth(*store, &PlotStore::smoothLinesChanged);
    SignalCount statistics(*store, &PlotStore::showStatisticsChanged);
    SignalCount layout(*store, &PlotStore::layoutChanged);
    SignalCount window(*store, &PlotStore::windowSizeChanged);
    SignalCount paused(*store, &PlotStore::pausedChanged);

    // Assigning the current values still writes them.
    store->setSmoothLines(false);
    store->setShowStatistics(true);
    store->setLayout(PlotLayout::shared);
    store->setWindowSize(500);
    store->setPaused(false);
    // Each option is read back through the same reader that the store's own rule uses for it.
    EXPECT_EQ(settings_.storeBoolean("plotSmoothLines"), false);
    EXPECT_TRUE(settings_.contains("plotSmoothLines"));
    EXPECT_EQ(settings_.strictBoolean("plotShowStatistics"), true);
    EXPECT_EQ(settings_.text("plotLayout"), "shared");
    EXPECT_EQ(settings_.wholeNumber("plotWindowSize"), 500);
    // Every setter wrote its value although none changed anything, and not one of the five signals
    // fired.
    EXPECT_EQ(
        smooth.count() + statistics.count() + layout.count() + window.count() + paused.count(), 0);

    store->setSmoothLines(true);
    store->setShowStatistics(false);
    store->setLayout(PlotLayout::cards);
    store->setWindowSize(2500);
    store->setPaused(true);
    EXPECT_EQ(smooth.count(), 1);
    EXPECT_EQ(statistics.count(), 1);
    EXPECT_EQ(layout.count(), 1);
    EXPECT_EQ(window.count(), 1);
    EXPECT_EQ(paused.count(), 1);
    // Pausing is never stored, and setting a layout writes only plotLayout, never the older
    // separate-scales key.
    EXPECT_FALSE(settings_.contains("plotPaused"));
    EXPECT_FALSE(settings_.contains("plotSeparateScales"));

    settings_.sync();
    PlotStore reread(settings_);
    EXPECT_TRUE(reread.smoothLines());
    EXPECT_FALSE(reread.showStatistics());
    EXPECT_EQ(reread.layout(), PlotLayout::cards);
    EXPECT_EQ(reread.windowSize(), 2500);
    // paused comes back false because it was never written.
    EXPECT_FALSE(reread.paused());
}

TEST_F(PlotStoreTest, AWindowSizeThatIsNotOfferedIsRefused) {
    auto store = makeStore();
    SignalCount window(*store, &PlotStore::windowSizeChanged);
    // The values 0, a negative, 300 and the largest int64 are all outside the offered sizes. Each
    // one is refused without a signal or a write, which leaves 500.
    for (std::int64_t size : {std::int64_t{0}, std::int64_t{-100}, std::int64_t{300},
                              std::numeric_limits<std::int64_t>::max()}) {
        store->setWindowSize(size);
    }
    EXPECT_EQ(store->windowSize(), 500);
    EXPECT_EQ(window.count(), 0);
    EXPECT_FALSE(settings_.contains("plotWindowSize"));
}

TEST_F(PlotStoreTest, SamplesArePublishedTogetherAfterTheDelay) {
    auto store = makeStore(20ms);
    SignalCount series(*store, &PlotStore::seriesChanged);
    SignalCount latest(*store, &PlotStore::latestSampleChanged);
    // No event loop runs while these 50 ticks are recorded, so the publish cannot happen until
    // waitForPublish, whatever the delay.
    for (int tick = 1; tick <= 50; ++tick) {
        store->record({{"b", tick * 2.0}, {"a", tick * 0.5}});
    }
    EXPECT_TRUE(store->series().empty());
    EXPECT_EQ(store->latestSample(), 0);
    EXPECT_EQ(series.count(), 0);
    // The sample index counts the recorded ticks at once, while series() stays empty until the
    // publish.
    EXPECT_EQ(store->sampleIndex(), 50);

    waitForPublish(*store);
    // All 50 ticks arrive in a single seriesChanged and a single latestSampleChanged.
    EXPECT_EQ(series.count(), 1);
    EXPECT_EQ(latest.count(), 1);
    EXPECT_EQ(store->latestSample(), 50);
    ASSERT_EQ(store->series().size(), 2u);
    const PlotSeries& first = store->series()[0];
    EXPECT_EQ(first.name, "b");  // creation order, not name order
    EXPECT_EQ(first.colorIndex, 0);
    ASSERT_EQ(first.points.size(), 50u);
    EXPECT_EQ(first.points.front(), (PlotPoint{1, 2.0}));
    EXPECT_EQ(first.points.back(), (PlotPoint{50, 100.0}));
    // Series b runs 2, 4, ..., 100, so its smallest value is 2, its largest 100 and its mean (2 +
    // 100) / 2 = 51. Its values are whole, giving 0 decimals, while a's halves (0.5, 1.0, ...)
    // give 1.
    EXPECT_EQ(first.statistics, (PlotStatistics{2.0, 100.0, 51.0, 0}));
    EXPECT_EQ(store->series()[1].colorIndex, 1);
    EXPECT_EQ(store->series()[1].statistics->decimals, 1);
    // Statistics are computed only on the published copies; the stored series never carry them.
    for (const PlotSeries& stored : store->storedSeries()) {
        EXPECT_FALSE(stored.statistics.has_value());
    }

    // A publish that finds nothing new signals nothing.
    store->publish();
    EXPECT_EQ(series.count(), 1);
    EXPECT_EQ(latest.count(), 1);
}

TEST_F(PlotStoreTest, TheDefaultDelayHoldsAPublishForATenthOfASecond) {
    // No delay is passed, so the store's own default applies.
    PlotStore store(settings_);
    QElapsedTimer elapsed;
    elapsed.start();
    store.record({{"a", 1.0}});
    waitForPublish(store);
    // A precise timer never fires early; only a lower bound is safe on a busy machine.
    EXPECT_GE(elapsed.elapsed(), 100);
    EXPECT_EQ(store.latestSample(), 1);
}

TEST_F(PlotStoreTest, EmptyTicksAndPausedTicksLeaveTheSampleIndex) {
    auto store = makeStore();
    // An empty sample list neither advances the index nor schedules a publish.
    store->record({});
    EXPECT_EQ(store->sampleIndex(), 0);
    EXPECT_FALSE(store->refreshScheduled());
    store->record({{"a", 1.0}});
    store->setPaused(true);
    // A paused tick is dropped entirely, so the index stays at 1.
    store->record({{"a", 2.0}});
    EXPECT_EQ(store->sampleIndex(), 1);
    store->setPaused(false);
    store->record({{"a", 3.0}});
    waitForPublish(*store);
    ASSERT_EQ(store->series().size(), 1u);
    // The paused tick leaves no gap: the first point after resuming takes x 2, not 3.
    EXPECT_EQ(store->series()[0].points, (std::vector<PlotPoint>{{1, 1.0}, {2, 3.0}}));
}

TEST_F(PlotStoreTest, The626thPointOfAWindowOf500TrimsEverySeries) {
    auto store = makeStore();
    store->record({{"early", 7.0}, {"main", 0.0}});
    store->record({{"late", 1.0}, {"main", 0.0}});
    for (int tick = 3; tick <= 625; ++tick) {
        store->record({{"main", 0.0}, {"late", 1.0}});
    }
    ASSERT_EQ(store->storedSeries().size(), 3u);
    // Storage may grow to 625 points, a quarter past the window of 500, before any trim.
    EXPECT_EQ(store->storedSeries()[1].points.size(), 625u);  // not yet more than 625

    store->record({{"main", 0.0}, {"late", 1.0}});
    EXPECT_EQ(store->sampleIndex(), 626);
    const std::vector<PlotSeries>& stored = store->storedSeries();
    EXPECT_EQ(stored[0].name, "early");
    EXPECT_EQ(stored[0].points.size(), 1u);  // all old: kept, published empty
    for (std::size_t index : {1u, 2u}) {
        ASSERT_EQ(stored[index].points.size(), 500u);
        // The cut keeps the last 500 samples: 626 - 500 = 126, so both main and late start at 127,
        // although late began one tick after main.
        EXPECT_EQ(stored[index].points.front().x, 127);
    }

    waitForPublish(*store);
    ASSERT_EQ(store->series().size(), 3u);
    EXPECT_TRUE(store->series()[0].points.empty());
    // A series with no points left in the window is published without statistics.
    EXPECT_FALSE(store->series()[0].statistics.has_value());
    EXPECT_EQ(store->series()[2].points.size(), 500u);
    // The domain ends at the latest sample and reaches one window back: 626 - 500 = 126.
    EXPECT_EQ(store->xDomain(), std::make_pair(std::int64_t{126}, std::int64_t{626}));
}

TEST_F(PlotStoreTest, ALargeWindowIsThinnedForDrawingWithStatisticsOfEveryPoint) {
    auto store = makeStore();
    store->setWindowSize(5000);
    recordRamp(*store, "ramp", 5000);
    waitForPublish(*store);
    const PlotSeries& published = store->series().at(0);
    // 5000 points are drawn with a stride of 5: x 1, 6, ..., 4996 gives 1000 points, and the last
    // point, 5000, is added to make 1001.
    EXPECT_EQ(published.points.size(), 1001u);
    EXPECT_EQ(published.points[1].x, 6);
    EXPECT_EQ(published.points.back(), (PlotPoint{5000, 5000.0}));
    // The statistics still cover all 5000 stored values: smallest 1, largest 5000, mean (1 + 5000)
    // / 2 = 2500.5.
    EXPECT_EQ(published.statistics, (PlotStatistics{1.0, 5000.0, 2500.5, 0}));
    EXPECT_EQ(store->storedSeries().at(0).points.size(), 5000u);
}

TEST_F(PlotStoreTest, ASmallerWindowTrimsAndPublishesAtOnce) {
    auto store = makeStore();
    recordRamp(*store, "ramp", 1200);
    waitForPublish(*store);
    // After 1200 ticks a window of 500 spans 700 to 1200.
    EXPECT_EQ(store->xDomain(), std::make_pair(std::int64_t{700}, std::int64_t{1200}));
    SignalCount series(*store, &PlotStore::seriesChanged);
    store->setWindowSize(100);
    // Shrinking the window publishes at once, without waiting for the delay.
    EXPECT_EQ(series.count(), 1);
    EXPECT_EQ(store->series().at(0).points.size(), 100u);
    // With a window of 100 the points kept run from 1101 to 1200, and the domain starts at 1200 -
    // 100 = 1100.
    EXPECT_EQ(store->series().at(0).points.front().x, 1101);
    EXPECT_EQ(store->storedSeries().at(0).points.size(), 100u);
    EXPECT_EQ(store->xDomain(), std::make_pair(std::int64_t{1100}, std::int64_t{1200}));
}

TEST_F(PlotStoreTest, SamplesOfASeventeenthNameAreDropped) {
    auto store = makeStore();
    std::vector<PlotStore::Sample> samples;
    for (int index = 0; index < 17; ++index) {
        samples.emplace_back("s" + std::to_string(100 + index), index);
    }
    store->record(samples);
    store->record(samples);
    // The limit counts names, not samples: on the second tick the sixteen known series gain points
    // and s116 is refused again.
    ASSERT_EQ(store->storedSeries().size(), 16u);
    EXPECT_EQ(store->storedSeries().back().name, "s115");
    EXPECT_EQ(store->storedSeries().back().points.size(), 2u);
    // The refused name takes no colour, so the next colour stays at 16.
    EXPECT_EQ(store->nextColor(), 16);
}

TEST_F(PlotStoreTest, ClearingStartsAgainAtOneWithTheNextColour) {
    auto store = makeStore();
    store->record({{"a", 1.0}, {"b", 2.0}});
    store->toggleHidden("a");
    store->setPaused(true);
    store->setLayout(PlotLayout::stacked);
    SignalCount hidden(*store, &PlotStore::hiddenChanged);

    store->clear();
    EXPECT_TRUE(store->series().empty());
    EXPECT_EQ(store->latestSample(), 0);
    EXPECT_TRUE(store->hidden().empty());
    // Clearing hides nothing and emits hiddenChanged once; paused and the layout survive it.
    EXPECT_EQ(hidden.count(), 1);
    EXPECT_TRUE(store->paused());
    EXPECT_EQ(store->layout(), PlotLayout::stacked);
    EXPECT_EQ(store->xDomain(), std::make_pair(std::int64_t{0}, std::int64_t{1}));

    store->setPaused(false);
    store->record({{"a", 5.0}});
    waitForPublish(*store);
    ASSERT_EQ(store->series().size(), 1u);
    // The sample index starts again at 1 after a clear.
    EXPECT_EQ(store->series()[0].points, (std::vector<PlotPoint>{{1, 5.0}}));
    // Colours are not reset: a and b took 0 and 1 before the clear, so the new a gets 2.
    EXPECT_EQ(store->series()[0].colorIndex, 2);
}

TEST_F(PlotStoreTest, RemovingASeriesShowsItsNameAgainAndPublishesAtOnce) {
    auto store = makeStore();
    store->record({{"a", 1.0}, {"b", 2.0}});
    store->toggleHidden("b");
    store->removeSeries("b");
    // Removing a series also drops its name from the hidden set, and the remaining series are
    // published at once.
    EXPECT_TRUE(store->hidden().empty());
    ASSERT_EQ(store->series().size(), 1u);
    EXPECT_EQ(store->series()[0].name, "a");
    EXPECT_EQ(store->latestSample(), 1);

    // The same name later is a new series with a new colour.
    store->record({{"b", 3.0}});
    // Calling publish directly avoids waiting for the timer.
    store->publish();
    ASSERT_EQ(store->series().size(), 2u);
    EXPECT_EQ(store->series()[1].colorIndex, 2);
    // The sample index carries on past the removal, so the new b's first point has x 2.
    EXPECT_EQ(store->series()[1].points, (std::vector<PlotPoint>{{2, 3.0}}));
}

TEST_F(PlotStoreTest, HiddenSeriesLeaveTheVisibleListAndTheFlatLinesTest) {
    auto store = makeStore();
    store->record({{"small", 1.0}, {"large", 25.0}, {"flat", 0.0}});
    store->publish();
    // With values 1, 25 and 0 the ranges count as differing.
    EXPECT_TRUE(store->rangesDiffer());
    SignalCount hidden(*store, &PlotStore::hiddenChanged);
    SignalCount series(*store, &PlotStore::seriesChanged);

    store->toggleHidden("large");
    EXPECT_EQ(hidden.count(), 1);
    // Hiding changes only the hidden set: nothing is republished, and series() still holds all
    // three.
    EXPECT_EQ(series.count(), 0);
    EXPECT_EQ(store->series().size(), 3u);
    // visibleSeries keeps the published order and leaves the hidden names out.
    std::vector<PlotSeries> visible = store->visibleSeries();
    ASSERT_EQ(visible.size(), 2u);
    EXPECT_EQ(visible[0].name, "small");
    EXPECT_EQ(visible[1].name, "flat");
    // With large hidden, only 1 and 0 remain, and these do not count as differing.
    EXPECT_FALSE(store->rangesDiffer());

    store->toggleHidden("large");
    EXPECT_TRUE(store->hidden().empty());
    EXPECT_EQ(store->visibleSeries().size(), 3u);
}

TEST_F(PlotStoreTest, APendingPublishDiesWithTheStore) {
    auto store = makeStore(1ms);
    // The observer outlives the store, so the lambda would still run if anything emitted after the
    // reset.
    QObject observer;
    int publishes = 0;
    QObject::connect(store.get(), &PlotStore::latestSampleChanged, &observer,
                     [&publishes] { ++publishes; });
    store->record({{"a", 1.0}});
    store.reset();
    // 100 ms is far beyond the 1 ms delay, so any publish still pending would have run by then.
    QDeadlineTimer deadline(100ms);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    EXPECT_EQ(publishes, 0);
}

}  // namespace
}  // namespace delver
