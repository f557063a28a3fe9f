// The model's settings (read by their own rules, written at every assignment), setter rules and
// derived values. Nothing here starts the engine.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <string>

#include "app/CommunicationLog.h"
#include "app/DelverModel.h"
#include "app/SettingsStore.h"

namespace delver {
namespace {

// `generation_` selects which file `settingsPath` names. Before any `writeSettingsFile` it names a
// file that does not exist, which gives an empty store. `makeModel` and `store()` both open the
// current path, so the checks read exactly what the model wrote.
class DelverModelStateTest : public testing::Test {
  protected:
    QString settingsPath() const {
        return folder_.filePath(QStringLiteral("settings-%1.ini").arg(generation_));
    }

    // A settings file as another run of the program left it: untyped text. Each goes to a file
    // of its own: Qt caches a settings file by path and may miss a rewrite of the same size
    // within its clock's resolution.
    void writeSettingsFile(const std::string& lines) {
        ++generation_;
        QFile file(settingsPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Qt's INI format keeps keys outside any group under `[General]`, so the written lines
        // read back as top-level keys.
        const std::string text = "[General]\n" + lines;
        file.write(text.data(), static_cast<qint64>(text.size()));
    }

    // Replaces any earlier model. The returned reference is valid only until the next `makeModel`
    // or `model_.reset()`. The timings are the defaults.
    DelverModel& makeModel() {
        model_ =
            std::make_unique<DelverModel>(SettingsStore(settingsPath()), DelverModel::Timings{});
        return *model_;
    }

    // Opens the file afresh on each call, so every check sees the model's latest write rather than
    // a copy taken earlier.
    SettingsStore store() const { return SettingsStore(settingsPath()); }

    // Counts the emissions of one signal.
    template <typename Signal>
    std::shared_ptr<int> count(Signal signal) {
        // The counter is shared between the test and the lambda, so it outlives either one. Using
        // the model as the context object drops the connection when that model is destroyed. Call
        // this only after `makeModel`, since it connects to the current `model_`.
        auto counter = std::make_shared<int>(0);
        QObject::connect(model_.get(), signal, model_.get(), [counter] { ++*counter; });
        return counter;
    }

    QTemporaryDir folder_;
    int generation_ = 0;
    std::unique_ptr<DelverModel> model_;
};

// Defaults come from code, not from the store: reading them writes none of the 14 keys back.
TEST_F(DelverModelStateTest, EmptyStoreGivesEveryDefaultAndStoresNothingBack) {
    DelverModel& model = makeModel();
    EXPECT_EQ(model.portText(), "BAC0");
    EXPECT_EQ(model.timeoutMs(), 3000);
    EXPECT_EQ(model.retries(), 2);
    EXPECT_FALSE(model.limitRange());
    EXPECT_EQ(model.rangeLowText(), "0");
    EXPECT_EQ(model.rangeHighText(), "4194303");
    EXPECT_EQ(model.refreshSeconds(), 5);
    EXPECT_EQ(model.addressText(), "");
    EXPECT_EQ(model.writePriority(), 0);
    EXPECT_TRUE(model.autoscroll());
    EXPECT_TRUE(model.showTimestamps());
    EXPECT_FALSE(model.showRawFrames());
    EXPECT_FALSE(model.showPlotter());
    EXPECT_EQ(model.trendLimit(), 200);
    for (const char* key : {"port", "timeoutMs", "retries", "limitRange", "rangeLow", "rangeHigh",
                            "refreshSeconds", "address", "writePriority", "trendLimit",
                            "showPlotter", "autoscroll", "showTimestamps", "showRawFrames"}) {
        EXPECT_FALSE(store().contains(key)) << key;
    }
}

// A fresh model has no devices, selection, timers or log output. The COV process id is only
// checked to lie in the range 1 to 4,000,000.
TEST_F(DelverModelStateTest, CreationStartsStoppedWithNothingRunning) {
    DelverModel& model = makeModel();
    EXPECT_EQ(model.state(), DelverState::stopped);
    EXPECT_TRUE(model.devices().empty());
    EXPECT_FALSE(model.selectedDeviceID());
    EXPECT_EQ(model.detailTab(), DetailTab::properties);
    EXPECT_TRUE(model.outputIsEmpty());
    EXPECT_EQ(model.statistics(), DelverStatistics{});
    EXPECT_FALSE(model.plotTimerActive());
    EXPECT_FALSE(model.covTimerActive());
    EXPECT_FALSE(model.refreshTimerActive());
    EXPECT_FALSE(model.noDevicesHintPending());
    EXPECT_TRUE(model.output().autoscroll());
    EXPECT_GE(model.covProcessID(), 1U);
    EXPECT_LE(model.covProcessID(), 4'000'000U);
}

// The defaults the program runs with. The plot fixture, for one, overrides only `plotPublish`.
TEST_F(DelverModelStateTest, TimingsDefaultToTheProgramsOwn) {
    const DelverModel::Timings timings;
    EXPECT_EQ(timings.plotSample, std::chrono::milliseconds(1000));
    EXPECT_EQ(timings.covRenewal, std::chrono::milliseconds(240'000));
    EXPECT_EQ(timings.noDevicesHint, std::chrono::milliseconds(4000));
    EXPECT_EQ(timings.refreshSecond, std::chrono::milliseconds(1000));
    EXPECT_EQ(timings.plotPublish, std::chrono::milliseconds(100));
}

// Each key is read by its own rule. Whole numbers reject text, fractions and booleans and fall
// back to the default, while accepting negatives such as -4 unchecked. The strict booleans
// `autoscroll` and `showTimestamps` accept only true or false. The store booleans `limitRange`,
// `showRawFrames` and `showPlotter` take 1 as true and any other text as false.
TEST_F(DelverModelStateTest, StoredValuesAreReadByEachKeysRule) {
    struct Case {
        std::string line;
        std::function<bool(const DelverModel&)> holds;
        const char* what;
    };
    const Case cases[] = {
        {"timeoutMs=7000\n", [](const DelverModel& m) { return m.timeoutMs() == 7000; },
         "whole number"},
        {"timeoutMs=abc\n", [](const DelverModel& m) { return m.timeoutMs() == 3000; }, "text"},
        {"timeoutMs=2.5\n", [](const DelverModel& m) { return m.timeoutMs() == 3000; }, "fraction"},
        {"retries=-4\n", [](const DelverModel& m) { return m.retries() == -4; }, "no range check"},
        {"refreshSeconds=true\n", [](const DelverModel& m) { return m.refreshSeconds() == 5; },
         "boolean as integer"},
        {"autoscroll=false\n", [](const DelverModel& m) { return !m.autoscroll(); },
         "strict false"},
        {"autoscroll=0\n", [](const DelverModel& m) { return m.autoscroll(); },
         "strict: a number is no boolean"},
        {"showTimestamps=yes\n", [](const DelverModel& m) { return m.showTimestamps(); },
         "strict: yes is no boolean"},
        {"limitRange=true\n", [](const DelverModel& m) { return m.limitRange(); }, "store boolean"},
        {"showRawFrames=1\n", [](const DelverModel& m) { return m.showRawFrames(); },
         "store boolean from a number"},
        {"showPlotter=nonsense\n", [](const DelverModel& m) { return !m.showPlotter(); },
         "store boolean of other text"},
        {"port=BAC1\n", [](const DelverModel& m) { return m.portText() == "BAC1"; }, "text"},
        {"rangeHigh=100\n", [](const DelverModel& m) { return m.rangeHighText() == "100"; },
         "range text"},
        {"address=10.0.0.7\n", [](const DelverModel& m) { return m.addressText() == "10.0.0.7"; },
         "address"},
        {"trendLimit=1000\n", [](const DelverModel& m) { return m.trendLimit() == 1000; },
         "trend limit"},
    };
    // Each case gets a file of its own and a model of its own, reset before the next case is
    // written.
    for (const Case& c : cases) {
        writeSettingsFile(c.line);
        EXPECT_TRUE(c.holds(makeModel())) << c.what << ": " << c.line;
        model_.reset();
    }
}

// Assigning the current value (3000 is the default) still writes the key but emits no change
// signal. Only the change to 4500 signals.
TEST_F(DelverModelStateTest, EveryAssignmentIsStoredButOnlyAChangeIsSignalled) {
    DelverModel& model = makeModel();
    auto changes = count(&DelverModel::timeoutMsChanged);
    model.setTimeoutMs(3000);
    EXPECT_EQ(*changes, 0);
    EXPECT_EQ(store().wholeNumber("timeoutMs"), 3000);
    model.setTimeoutMs(4500);
    EXPECT_EQ(*changes, 1);
    EXPECT_EQ(store().wholeNumber("timeoutMs"), 4500);

    model.setAutoscroll(true);
    EXPECT_EQ(store().strictBoolean("autoscroll"), true);
    // The model passes autoscroll on to its communication log, so the log stops asking the view to
    // scroll.
    model.setAutoscroll(false);
    EXPECT_FALSE(model.output().autoscroll());
    model.setPortText("BAC3");
    model.setShowPlotter(true);
    model.setTrendLimit(200);
    EXPECT_EQ(store().text("port"), "BAC3");
    EXPECT_EQ(store().strictBoolean("showPlotter"), true);
    EXPECT_EQ(store().wholeNumber("trendLimit"), 200);

    // A new model reads back what the last one stored.
    model_.reset();
    DelverModel& again = makeModel();
    EXPECT_EQ(again.timeoutMs(), 4500);
    EXPECT_FALSE(again.autoscroll());
    EXPECT_EQ(again.portText(), "BAC3");
    EXPECT_TRUE(again.showPlotter());
}

// Member-function pointers grouped by value type let one loop per type exercise every setter.
// Assigning `other` second proves the key is rewritten and not just left at its first value.
TEST_F(DelverModelStateTest, EachOfTheFourteenSettingsIsWrittenAfterEveryAssignment) {
    struct TextCase {
        const char* key;
        void (DelverModel::*set)(std::string);
        std::string same;
        std::string other;
    };
    struct IntegerCase {
        const char* key;
        void (DelverModel::*set)(std::int64_t);
        std::int64_t same;
        std::int64_t other;
    };
    struct BooleanCase {
        const char* key;
        void (DelverModel::*set)(bool);
        bool same;
        bool other;
    };
    // `same` is each setting's default: assigning it changes nothing, yet it is written.
    const TextCase texts[] = {
        {"port", &DelverModel::setPortText, "BAC0", "BAC5"},
        {"rangeLow", &DelverModel::setRangeLowText, "0", "12"},
        {"rangeHigh", &DelverModel::setRangeHighText, "4194303", "99"},
        {"address", &DelverModel::setAddressText, "", "10.0.0.8:47809"},
    };
    const IntegerCase integers[] = {
        {"timeoutMs", &DelverModel::setTimeoutMs, 3000, 1200},
        {"retries", &DelverModel::setRetries, 2, 5},
        {"refreshSeconds", &DelverModel::setRefreshSeconds, 5, 0},
        {"writePriority", &DelverModel::setWritePriority, 0, 8},
        {"trendLimit", &DelverModel::setTrendLimit, 200, 5000},
    };
    const BooleanCase booleans[] = {
        {"limitRange", &DelverModel::setLimitRange, false, true},
        {"showPlotter", &DelverModel::setShowPlotter, false, true},
        {"autoscroll", &DelverModel::setAutoscroll, true, false},
        {"showTimestamps", &DelverModel::setShowTimestamps, true, false},
        {"showRawFrames", &DelverModel::setShowRawFrames, false, true},
    };
    // Guards the table against losing a setting: the program has exactly 14 stored settings.
    ASSERT_EQ(std::size(texts) + std::size(integers) + std::size(booleans), 14U);
    DelverModel& model = makeModel();
    for (const TextCase& c : texts) {
        (model.*c.set)(c.same);
        EXPECT_EQ(store().text(c.key), c.same) << c.key;
        (model.*c.set)(c.other);
        EXPECT_EQ(store().text(c.key), c.other) << c.key;
    }
    for (const IntegerCase& c : integers) {
        (model.*c.set)(c.same);
        EXPECT_EQ(store().wholeNumber(c.key), c.same) << c.key;
        (model.*c.set)(c.other);
        EXPECT_EQ(store().wholeNumber(c.key), c.other) << c.key;
    }
    for (const BooleanCase& c : booleans) {
        (model.*c.set)(c.same);
        EXPECT_EQ(store().strictBoolean(c.key), c.same) << c.key;
        (model.*c.set)(c.other);
        EXPECT_EQ(store().strictBoolean(c.key), c.other) << c.key;
    }
    // A new model reads back every last value.
    model_.reset();
    // Each check expects the `other` value, since that was the last one written for every key.
    DelverModel& again = makeModel();
    EXPECT_EQ(again.portText(), "BAC5");
    EXPECT_EQ(again.rangeLowText(), "12");
    EXPECT_EQ(again.rangeHighText(), "99");
    EXPECT_EQ(again.addressText(), "10.0.0.8:47809");
    EXPECT_EQ(again.timeoutMs(), 1200);
    EXPECT_EQ(again.retries(), 5);
    EXPECT_EQ(again.refreshSeconds(), 0);
    EXPECT_EQ(again.writePriority(), 8);
    EXPECT_EQ(again.trendLimit(), 5000);
    EXPECT_TRUE(again.limitRange());
    EXPECT_TRUE(again.showPlotter());
    EXPECT_FALSE(again.autoscroll());
    EXPECT_FALSE(again.showTimestamps());
    EXPECT_TRUE(again.showRawFrames());
}

// The password is kept only in memory. It never reaches the store, and a new model starts with an
// empty one.
TEST_F(DelverModelStateTest, PasswordIsNeverStored) {
    DelverModel& model = makeModel();
    model.setPassword("secret");
    EXPECT_EQ(model.password(), "secret");
    EXPECT_FALSE(store().contains("password"));
    model_.reset();
    EXPECT_EQ(makeModel().password(), "");
}

// Selecting the device already selected changes nothing. Selecting a different device clears the
// filter, the selected object (one signal) and the events. The counter is attached after the first
// selections, so only the switch to device 2 is counted.
TEST_F(DelverModelStateTest, SelectingTheSameDeviceAgainLeavesFilterAndObjectAlone) {
    DelverModel& model = makeModel();
    model.setSelectedDeviceID(std::string("1@10.0.0.1"));
    model.setSelectedObjectID(ObjectID(ObjectType::analogInput, 1));
    model.setFilterText("room");
    model.setSelectedDeviceID(std::string("1@10.0.0.1"));
    EXPECT_EQ(model.filterText(), "room");
    EXPECT_EQ(model.selectedObjectID(), ObjectID(ObjectType::analogInput, 1));

    auto objectChanges = count(&DelverModel::selectedObjectIDChanged);
    model.setSelectedDeviceID(std::string("2@10.0.0.2"));
    EXPECT_EQ(model.filterText(), "");
    EXPECT_FALSE(model.selectedObjectID());
    EXPECT_EQ(*objectChanges, 1);
    EXPECT_TRUE(model.events().empty());
    EXPECT_FALSE(model.eventsFromFlags());
    model.setSelectedDeviceID(std::nullopt);
    EXPECT_FALSE(model.selectedDeviceID());
}

// The tab is chosen from the selected object's type. A trend log opens the trend tab and a
// schedule the schedule tab, each also offering properties; any other object, or none, offers
// properties alone.
TEST_F(DelverModelStateTest, TheSelectedObjectChoosesTheDetailTab) {
    DelverModel& model = makeModel();
    struct Case {
        std::optional<ObjectID> object;
        DetailTab tab;
        std::vector<DetailTab> tabs;
    };
    const Case cases[] = {
        {ObjectID(ObjectType::trendLog, 1),
         DetailTab::trend,
         {DetailTab::properties, DetailTab::trend}},
        {ObjectID(ObjectType::analogInput, 1), DetailTab::properties, {DetailTab::properties}},
        {ObjectID(ObjectType::schedule, 1),
         DetailTab::schedule,
         {DetailTab::properties, DetailTab::schedule}},
        {std::nullopt, DetailTab::properties, {DetailTab::properties}},
    };
    for (const Case& c : cases) {
        model.setSelectedObjectID(c.object);
        EXPECT_EQ(model.detailTab(), c.tab);
        EXPECT_EQ(model.availableTabs(), c.tabs);
    }
    // The tab is only chosen on a change of object: the same object again keeps the user's tab.
    model.setSelectedObjectID(ObjectID(ObjectType::trendLog, 1));
    model.setDetailTab(DetailTab::properties);
    model.setSelectedObjectID(ObjectID(ObjectType::trendLog, 1));
    EXPECT_EQ(model.detailTab(), DetailTab::properties);
}

// Both texts must parse as whole numbers, with surrounding whitespace, a leading + or "-0"
// allowed, and the low must not exceed the high. 4194303 is the largest accepted value, so
// "4194304" fails. Inner spaces, a lone sign, fractions, negatives and values past 32 bits give no
// range.
TEST_F(DelverModelStateTest, InstanceRangeReadsBothTexts) {
    DelverModel& model = makeModel();
    using Range = std::optional<std::pair<std::uint32_t, std::uint32_t>>;
    struct Case {
        std::string low;
        std::string high;
        Range range;
    };
    const Case cases[] = {
        {" \t10 ", "20", Range({10, 20})},
        {"0", "0", Range({0, 0})},
        {"+5", "4194303", Range({5, 4194303})},
        {"-0", "7", Range({0, 7})},
        {"0", "4194304", std::nullopt},
        {"21", "20", std::nullopt},
        {"", "20", std::nullopt},
        {"-1", "20", std::nullopt},
        {"1.5", "20", std::nullopt},
        {"1 0", "20", std::nullopt},
        {"+", "20", std::nullopt},
        {"4294967296", "4294967296", std::nullopt},
        {"99999999999999999999", "1", std::nullopt},
    };
    for (const Case& c : cases) {
        model.setRangeLowText(c.low);
        model.setRangeHighText(c.high);
        EXPECT_EQ(model.instanceRange(), c.range) << '"' << c.low << "\" \"" << c.high << '"';
    }
}

// The port text must be valid on its own: "BACG" and an empty text block a start, while "0xBAC1"
// is accepted. The range text matters only while `limitRange` is on, so a high of "x" blocks a
// start only then.
TEST_F(DelverModelStateTest, CanStartNeedsAPortAndAValidRangeWhenLimited) {
    DelverModel& model = makeModel();
    struct Case {
        std::string port;
        bool limit;
        std::string high;
        bool canStart;
    };
    const Case cases[] = {
        {"BAC0", false, "4194303", true}, {"BACG", false, "4194303", false},
        {"0xBAC1", false, "x", true},     {"BAC0", true, "x", false},
        {"BAC0", true, "100", true},      {"", false, "100", false},
    };
    for (const Case& c : cases) {
        model.setPortText(c.port);
        model.setLimitRange(c.limit);
        model.setRangeHighText(c.high);
        EXPECT_EQ(model.canStart(), c.canStart) << c.port << ' ' << c.limit << ' ' << c.high;
    }
}

// An explicit ":port" in the address wins, and surrounding spaces are ignored. Otherwise the port
// comes from the port text: BAC1 gives 47809, and BACG falls back to 47808. An empty address,
// three parts or a part above 255 give no endpoint.
TEST_F(DelverModelStateTest, TargetEndpointTakesItsDefaultPortFromThePortText) {
    DelverModel& model = makeModel();
    struct Case {
        std::string address;
        std::string port;
        std::optional<IPEndpoint> endpoint;
    };
    const Case cases[] = {
        {"192.168.1.20", "BAC1", IPEndpoint{0xC0A80114, 47809}},
        {"192.168.1.20", "BACG", IPEndpoint{0xC0A80114, 47808}},
        {" 192.168.1.20:47820 ", "BAC1", IPEndpoint{0xC0A80114, 47820}},
        {"", "BAC0", std::nullopt},
        {"192.168.1", "BAC0", std::nullopt},
        {"192.168.1.256", "BAC0", std::nullopt},
    };
    for (const Case& c : cases) {
        model.setAddressText(c.address);
        model.setPortText(c.port);
        EXPECT_EQ(model.targetEndpoint(), c.endpoint) << c.address << ' ' << c.port;
    }
}

TEST_F(DelverModelStateTest, DeviceEntryIDIsTheInstanceAnAtSignAndTheAddressText) {
    struct Case {
        DiscoveredDevice device;
        std::string id;
    };
    const Case cases[] = {
        {DiscoveredDevice{1234, DeviceAddress{IPEndpoint{0xC0A80114, 47808}, std::nullopt}},
         "1234@192.168.1.20"},
        {DiscoveredDevice{1234, DeviceAddress{IPEndpoint{0xC0A80114, 47809}, std::nullopt}},
         "1234@192.168.1.20:47809"},
        {DiscoveredDevice{
             7, DeviceAddress{IPEndpoint{0x0A000001, 47808}, NetworkAddress{2001, Bytes{17}}}},
         "7@10.0.0.1 \u203A 2001:17"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DelverModel::deviceEntryID(c.device), c.id);
    }
}

// A refresh period set while stopped is stored but arms no timer.
TEST_F(DelverModelStateTest, RefreshSecondsArmNothingWhileStopped) {
    DelverModel& model = makeModel();
    model.setRefreshSeconds(10);
    EXPECT_FALSE(model.refreshTimerActive());
    EXPECT_EQ(store().wholeNumber("refreshSeconds"), 10);
}

// An invalid port or an inverted range makes `start` return silently: the state stays stopped and
// no start problem is reported.
TEST_F(DelverModelStateTest, StartDoesNothingForAnInvalidPortOrRange) {
    DelverModel& model = makeModel();
    model.setPortText("BACG");
    model.start(true);
    EXPECT_EQ(model.state(), DelverState::stopped);
    EXPECT_FALSE(model.startProblem());
    model.setPortText("BAC0");
    model.setLimitRange(true);
    model.setRangeLowText("9");
    model.setRangeHighText("3");
    model.start(true);
    EXPECT_EQ(model.state(), DelverState::stopped);
    EXPECT_FALSE(model.startProblem());
    // Stop and the searches while stopped do nothing either.
    model.stop();
    model.discover();
    model.discoverAtAddress();
    EXPECT_FALSE(model.noDevicesHintPending());
    EXPECT_TRUE(model.outputIsEmpty());
}

}  // namespace
}  // namespace delver
