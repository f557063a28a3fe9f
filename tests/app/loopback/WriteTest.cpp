// Writing and releasing a property: what is sent, the log line, read-back and failures.
#include <algorithm>
#include <functional>
#include <future>

#include "app/CommunicationLog.h"
#include "localization/L10nFailure.h"
#include "localization/L10nProperties.h"
#include "tests/app/loopback/LiveFixture.h"
#include "tests/support/Watchdog.h"

namespace delver::test {
namespace {

using namespace std::chrono_literals;

class WriteTest : public LiveFixture {
  protected:
    // A running model with analog value 3 of a device selected, its present value selected.
    void SetUp() override {
        // The device is owned by the fixture; device_ only points at it for the test's lifetime.
        device_ = &makeDevice();
        addAnalog(*device_, analogValue, 3, 20.0F);
        makeModel();
        // Without timestamps each write line starts with the pencil sign, so whole lines can be
        // compared.
        model().setShowTimestamps(false);
        ASSERT_TRUE(startWith({device_}));
        ASSERT_TRUE(selectAndLoad(analogValue, 3));
        // The selection lands on property 85, the present-value named in the log lines below.
        ASSERT_EQ(model().selectedPropertyID(), PropertyID(85));
        ASSERT_TRUE(model().canWrite());
    }

    // Splits the output at newlines and drops empty lines.
    std::vector<std::string> logLines() {
        std::vector<std::string> lines;
        QString text = model().output().plainText();
        for (const QString& line : text.split('\n', Qt::SkipEmptyParts)) {
            lines.push_back(line.toStdString());
        }
        return lines;
    }

    // Keeps only lines with the pencil sign U+270E, which marks a logged write.
    std::vector<std::string> writeLines() {
        std::vector<std::string> lines;
        for (const std::string& line : logLines()) {
            if (line.find("\u270E") != std::string::npos) {
                lines.push_back(line);
            }
        }
        return lines;
    }

    SimulatedDevice& device() { return *device_; }

  private:
    SimulatedDevice* device_ = nullptr;
};

// setting is what the model is given; sent is the priority expected on the wire, none for a write
// without priority; suffix is what the log line adds.
struct PriorityCase {
    std::int64_t setting;
    std::optional<std::uint32_t> sent;
    const char* suffix;
};

class WritePriorityTest : public WriteTest, public testing::WithParamInterface<PriorityCase> {};

TEST_P(WritePriorityTest, SendsTheTypedValueAtTheChosenPriorityAndReadsItBack) {
    const PriorityCase& c = GetParam();
    model().setWritePriority(c.setting);
    model().setWriteText("42.5");
    model().write(false);
    // Waits until the device has recorded the write before inspecting what was sent.
    ASSERT_TRUE(runUntil([&] { return !device().writes().empty(); }));
    SimulatedDevice::Write sent = device().writes().front();
    EXPECT_EQ(sent.object, SimulatedDevice::packed(analogValue, 3));
    EXPECT_EQ(sent.property, 85U);
    EXPECT_EQ(sent.values, wire::applicationReal(42.5F));
    EXPECT_EQ(sent.priority, c.sent);

    const std::string id = idOf(device());
    // The row and the pane show the value read back from the device.
    ASSERT_TRUE(runUntil([&] {
        const PropertyRow* presentValue = propertyRow(85);
        return row(id, analogValue, 3)->value == "42.5" && presentValue &&
               presentValue->text == "42.5";
    }));
    EXPECT_EQ(writeLines(),
              std::vector<std::string>{std::string("\u270E AV 3 present-value = 42.5") + c.suffix});
    // A successful write empties the typed text but keeps the selection on the written property.
    EXPECT_EQ(model().writeText(), "");
    EXPECT_EQ(model().problem(), std::nullopt);
    EXPECT_EQ(model().selectedPropertyID(), PropertyID(85));
    EXPECT_FALSE(model().propertiesLoading());
    EXPECT_EQ(row(id, analogValue, 3)->number, 42.5);
}

// Settings 1 to 16 are sent as given and logged with " @n". 0, 17 and -1 send no priority and add
// no suffix.
INSTANTIATE_TEST_SUITE_P(Priorities, WritePriorityTest,
                         testing::Values(PriorityCase{0, std::nullopt, ""},
                                         PriorityCase{1, 1U, " @1"}, PriorityCase{8, 8U, " @8"},
                                         PriorityCase{16, 16U, " @16"},
                                         PriorityCase{17, std::nullopt, ""},
                                         PriorityCase{-1, std::nullopt, ""}));

TEST_F(WriteTest, ReleaseWritesNullAtThePriorityAndKeepsTheTypedText) {
    model().setWritePriority(8);
    model().setWriteText("17");
    // write(true) releases: it sends null at the chosen priority rather than the typed value.
    model().write(true);
    ASSERT_TRUE(runUntil([&] { return !writeLines().empty(); }));
    ASSERT_EQ(device().writes().size(), 1U);
    EXPECT_EQ(device().writes()[0].values, Bytes{0x00});
    EXPECT_EQ(device().writes()[0].priority, 8U);
    EXPECT_EQ(writeLines(), std::vector<std::string>{"\u270E AV 3 present-value = null @8"});
    // The typed text stays, so the value can be written again after a release.
    EXPECT_EQ(model().writeText(), "17");
    // The relinquish default (0) took over.
    ASSERT_TRUE(runUntil([&] { return row(idOf(device()), analogValue, 3)->value == "0"; }));
}

TEST_F(WriteTest, TimestampsLeadTheWriteLineWhenShown) {
    model().setShowTimestamps(true);
    model().setWriteText("1");
    model().write(false);
    ASSERT_TRUE(runUntil([&] { return !writeLines().empty(); }));
    const std::string line = writeLines().front();
    // "HH:mm:ss.SSS" then the pencil line.
    EXPECT_EQ(line.find("\u270E"), line.find("\u270E AV 3 present-value = 1"));
    EXPECT_GT(line.find("\u270E"), 0U);
    // With timestamps on, the line opens with the time, whose first colon sits at index 2.
    EXPECT_EQ(line[2], ':');
}

TEST_F(WriteTest, TextsThatDoNotFitAreRefusedWithoutSending) {
    // A real takes no blank text either: the parser refuses it for every type but a string.
    for (const char* text :
         {"abc", "nan", "NaN", "inf", "-inf", "infinity", "1e39", "", " ", " \t "}) {
        // Cleared on each pass, so every check sees the message raised by its own write.
        model().setErrorMessage(std::nullopt);
        model().setWriteText(text);
        model().write(false);
        EXPECT_EQ(model().errorMessage(), L10n::Properties::valueDoesNotFit()) << text;
        EXPECT_EQ(model().writeText(), text);
    }
    runFor(300ms);
    EXPECT_TRUE(device().writes().empty());
    EXPECT_TRUE(writeLines().empty());
}

TEST_F(WriteTest, ACharacterStringTakesAnEmptyOrBlankTextAsTyped) {
    // How a user clears a description.
    model().setSelectedPropertyID(PropertyID(28));
    ASSERT_TRUE(model().canWrite());
    struct Case {
        const char* text;
        Bytes sent;
    };
    // Application tag 7 with its length, then the character set (0, UTF-8) and the octets.
    const Case cases[] = {{"", Bytes{0x71, 0x00}},
                          {"  ", Bytes{0x73, 0x00, 0x20, 0x20}},
                          {" \t ", Bytes{0x74, 0x00, 0x20, 0x09, 0x20}}};
    // Counts the writes so far; each case waits for exactly one more before checking it.
    std::size_t sent = 0;
    for (const Case& c : cases) {
        model().setWriteText(c.text);
        model().write(false);
        EXPECT_EQ(model().errorMessage(), std::nullopt) << '"' << c.text << '"';
        ASSERT_TRUE(runUntil([&] { return device().writes().size() == sent + 1; }));
        EXPECT_EQ(device().writes()[sent].property, 28U);
        EXPECT_EQ(device().writes()[sent].values, c.sent) << '"' << c.text << '"';
        ++sent;
    }
    ASSERT_TRUE(runUntil([&] { return writeLines().size() == std::size(cases); }));
    // An empty text is logged as nothing after the equals sign.
    EXPECT_EQ(writeLines().front(), "\u270E AV 3 description = ");
}

TEST_F(WriteTest, ARefusedWriteShowsTheProblemAndLogsNoWriteLine) {
    device().refuseService(SimulatedDevice::writeProperty, 2, 40);  // write-access-denied
    model().setWriteText("5");
    model().write(false);
    ASSERT_TRUE(runUntil([&] { return model().problem().has_value(); }));
    EXPECT_EQ(model().problem(),
              L10n::Failure::writeFailed("AV 3 present-value", L10n::Failure::requestFailureText(
                                                                   RequestFailure::error(2, 40))));
    // A refused write logs no write line and keeps the typed text for another try.
    EXPECT_TRUE(writeLines().empty());
    EXPECT_EQ(model().writeText(), "5");
    // The device stays ready, and a refusal counts no timeout.
    EXPECT_TRUE(entry(idOf(device()))->status.isReady());
    EXPECT_EQ(model().statistics().timeouts, 0);
}

TEST_F(WriteTest, AWriteWithoutAnswerCountsATimeout) {
    // The device never answers writes, so the write can only end by timing out.
    device().setSilentFor(SimulatedDevice::writeProperty, true);
    model().setWriteText("5");
    model().write(false);
    ASSERT_TRUE(runUntil([&] { return model().problem().has_value(); }));
    EXPECT_EQ(model().statistics().timeouts, 1);
    EXPECT_EQ(model().problem(), L10n::Failure::writeFailed(
                                     "AV 3 present-value",
                                     L10n::Failure::requestFailureText(RequestFailure::timeout())));
    EXPECT_TRUE(entry(idOf(device()))->status.isReady());
}

TEST_F(WriteTest, StopDuringAWriteShowsTheWriteFailedBanner) {
    device().setSilentFor(SimulatedDevice::writeProperty, true);
    model().setWriteText("5");
    model().write(false);
    // Waits until the write reached the device, so Stop finds it in flight.
    ASSERT_TRUE(
        runUntil([&] { return device().requestsOf(SimulatedDevice::writeProperty).size() == 1; }));
    model().stop();
    // Unlike a read, a write the engine could not finish is reported: the user asked for it.
    ASSERT_TRUE(runUntil([&] { return model().problem().has_value(); }));
    EXPECT_EQ(model().problem(),
              L10n::Failure::writeFailed("AV 3 present-value", L10n::Failure::requestFailureText(
                                                                   RequestFailure::notRunning())));
    EXPECT_TRUE(writeLines().empty());
    // A write ended by Stop is not counted as a timeout.
    EXPECT_EQ(model().statistics().timeouts, 0);
}

TEST_F(WriteTest, ASuccessClearsTheBannerOfThisWritesEarlierFailure) {
    // Only the first write goes unanswered, so the retry below is acknowledged.
    device().ignoreNext(SimulatedDevice::writeProperty);
    model().setWriteText("42.5");
    model().write(false);
    ASSERT_TRUE(runUntil([&] { return model().problem().has_value(); }));
    EXPECT_EQ(model().problem(), L10n::Failure::writeFailed(
                                     "AV 3 present-value",
                                     L10n::Failure::requestFailureText(RequestFailure::timeout())));
    // Tried again and acknowledged: the banner of its failure goes.
    model().write(false);
    ASSERT_TRUE(runUntil([&] { return !writeLines().empty(); }));
    EXPECT_EQ(model().problem(), std::nullopt);
}

TEST_F(WriteTest, NothingIsWrittenToAListOrFailedRow) {
    std::uint32_t object = SimulatedDevice::packed(analogValue, 3);
    // Property 87 is given a list of a null and a real, which makes its row a list row.
    device().setProperty(object, 87, concat({Bytes{0x00}, wire::applicationReal(1.0F)}));
    model().refresh();
    ASSERT_TRUE(runUntil([&] { return propertyRow(87) != nullptr; }));
    model().setSelectedPropertyID(PropertyID(87));
    // A list row cannot be written; neither the write nor the release below sends anything.
    EXPECT_FALSE(model().canWrite());
    model().setWriteText("1");
    model().write(false);
    model().write(true);
    runFor(300ms);
    EXPECT_TRUE(device().writes().empty());
}

// Two devices, both with AV 3, the first holding its answer to a write until the test lets it
// go: what a write's late outcome may change.
class SlowWriteTest : public WriteTest {
  protected:
    void SetUp() override {
        WriteTest::SetUp();
        // A second device, 2001, with AV 3 like the written device and an AV 7 it alone has.
        other_ = &makeDevice(2001);
        addAnalog(*other_, analogValue, 3, 30.0F);
        addAnalog(*other_, analogValue, 7, 70.0F);
        // Started again with an answer timeout the held acknowledgement stays well inside.
        model().stop();
        model().setTimeoutMs(20'000);
        ASSERT_TRUE(startWith({&device(), other_}));
        // The restart leaves the selection elsewhere, so AV 3 of the written device is selected
        // and loaded again.
        select(true, 3);
        answerLate(
            [](std::uint8_t id) { return wire::simpleACK(id, SimulatedDevice::writeProperty); });
    }
    // The written device answers its writes so once the test lets the answer go.
    void answerLate(std::function<Bytes(std::uint8_t invokeID)> answer) {
        // The handler keeps its own copy of the shared future and blocks on it, bounded by the
        // watchdog, before sending the answer, so the write's outcome arrives only after
        // acknowledge().
        device().setAnswer(SimulatedDevice::writeProperty,
                           [acknowledged = acknowledged_, answer = std::move(answer)](
                               std::uint8_t id, const Bytes&) {
                               acknowledged.wait_for(test::watchdog(std::chrono::seconds(5)));
                               return std::vector<Bytes>{answer(id)};
                           });
    }
    void TearDown() override {
        // Releases a still-held answer before the base teardown, so the device's handler is not
        // left waiting.
        acknowledge();
        WriteTest::TearDown();
    }

    // An object of the written device or of the other one, selected and loaded.
    void select(bool sameDevice, std::uint32_t instance) {
        model().setSelectedDeviceID(idOf(sameDevice ? device() : *other_));
        ASSERT_TRUE(selectAndLoad(analogValue, instance));
    }
    // Lets the held acknowledgement go.
    void acknowledge() {
        // A promise's value can be set once; a second set_value would throw, so the flag makes
        // later calls do nothing.
        if (!acknowledgedOnce_) {
            acknowledgedOnce_ = true;
            acknowledge_.set_value();
        }
    }

    SimulatedDevice* other_ = nullptr;

  private:
    std::promise<void> acknowledge_;
    // acknowledge_ is declared before this member and so built first, which lets get_future run in
    // the initializer.
    std::shared_future<void> acknowledged_ = acknowledge_.get_future().share();
    bool acknowledgedOnce_ = false;
};

struct SlowWriteCase {
    const char* name;
    // Where the user is when the acknowledgement arrives; none: still at the written object.
    std::optional<bool> sameDevice;
    std::uint32_t instance;
    // What the user has typed meanwhile; none: the field still holds the written text.
    std::optional<std::string> typed;
    // What the field holds after the acknowledgement.
    std::string after;
};

class SlowWriteSelectionTest : public SlowWriteTest,
                               public testing::WithParamInterface<SlowWriteCase> {};

TEST_P(SlowWriteSelectionTest, TheAcknowledgementEmptiesOnlyTheWrittenTextOfTheWrittenObject) {
    const SlowWriteCase& c = GetParam();
    // A banner set by something other than this write must survive its late acknowledgement.
    const std::string otherBanner = L10n::Failure::readFailed("Other device", "No answer.");
    model().setWriteText("42.5");
    model().write(false);
    ASSERT_TRUE(
        runUntil([&] { return device().requestsOf(SimulatedDevice::writeProperty).size() == 1; }));
    if (c.sameDevice) {
        select(*c.sameDevice, c.instance);
    }
    // Typed and shown while the write is on its way.
    if (c.typed) {
        model().setWriteText(*c.typed);
    }
    // The foreign banner is set just before the acknowledgement is released.
    model().setProblem(otherBanner);
    acknowledge();
    ASSERT_TRUE(runUntil([&] { return !writeLines().empty(); }));
    // A little extra time so a late change to the text or the banner would still show.
    runFor(100ms);
    EXPECT_EQ(model().writeText(), c.after);
    EXPECT_EQ(model().problem(), otherBanner);
}

// The text empties only while the same object is selected and it still equals the written text:
// "42.5" typed back is emptied, "6" or another device's object keeps what is there.
INSTANTIATE_TEST_SUITE_P(
    Selections, SlowWriteSelectionTest,
    testing::Values(SlowWriteCase{"unchanged", std::nullopt, 3, std::nullopt, ""},
                    SlowWriteCase{"typedOver", std::nullopt, 3, "6", "6"},
                    SlowWriteCase{"typedAndBack", std::nullopt, 3, "42.5", ""},
                    SlowWriteCase{"otherDevice", false, 7, "6", "6"},
                    SlowWriteCase{"otherDeviceSameText", false, 7, "42.5", "42.5"}),
    [](const testing::TestParamInfo<SlowWriteCase>& tested) {
        // Names each instance after its case, so a failing case is easy to tell apart.
        return std::string(tested.param.name);
    });

TEST_F(SlowWriteTest, TheNextValueTypedWhileTheWriteWasOnItsWayIsWhatReturnWrites) {
    model().setWriteText("42.5");
    model().write(false);
    ASSERT_TRUE(
        runUntil([&] { return device().requestsOf(SimulatedDevice::writeProperty).size() == 1; }));
    // "6" is typed while the write is in flight; since it differs from the written text, the
    // acknowledgement leaves it.
    model().setWriteText("6");
    acknowledge();
    ASSERT_TRUE(runUntil([&] { return writeLines().size() == 1; }));
    // The user goes on typing.
    model().setWriteText(model().writeText() + "8");
    model().write(false);
    ASSERT_TRUE(runUntil([&] { return writeLines().size() == 2; }));
    EXPECT_EQ(writeLines().back(), "\u270E AV 3 present-value = 68");
    // [3] the value, a real, and its closing tag.
    const Bytes value = concat({Bytes{0x3E}, wire::applicationReal(68.0F), Bytes{0x3F}});
    const Bytes sent = device().requestsOf(SimulatedDevice::writeProperty).back();
    EXPECT_NE(std::search(sent.begin(), sent.end(), value.begin(), value.end()), sent.end());
    EXPECT_EQ(model().writeText(), "");
}

struct LateFailureCase {
    const char* name;
    // Where the user is when the refusal arrives; none: still at the written object.
    std::optional<bool> sameDevice;
    std::uint32_t instance;
    // Whether the banner names the written device.
    bool named;
};

class LateWriteFailureTest : public SlowWriteTest,
                             public testing::WithParamInterface<LateFailureCase> {};

TEST_P(LateWriteFailureTest, TheBannerNamesTheWrittenDeviceWhenAnotherIsSelected) {
    const LateFailureCase& c = GetParam();
    // Replaces the held acknowledgement with an error answer, which still waits for acknowledge().
    answerLate([](std::uint8_t id) {
        return wire::errorPDU(id, SimulatedDevice::writeProperty, 2, 40);  // write-access-denied
    });
    model().setWriteText("42.5");
    model().write(false);
    ASSERT_TRUE(
        runUntil([&] { return device().requestsOf(SimulatedDevice::writeProperty).size() == 1; }));
    if (c.sameDevice) {
        select(*c.sameDevice, c.instance);
    }
    acknowledge();
    ASSERT_TRUE(runUntil([&] { return model().problem().has_value(); }));
    const std::string target = "AV 3 present-value";
    // Once another device is selected, the banner names the written target on that device by its
    // listed name.
    const std::string what =
        c.named ? L10n::Failure::onDevice(target, entry(idOf(device()))->name) : target;
    EXPECT_EQ(model().problem(),
              L10n::Failure::writeFailed(
                  what, L10n::Failure::requestFailureText(RequestFailure::error(2, 40))));
}

// Only with the written object still selected does the banner leave out the device name.
INSTANTIATE_TEST_SUITE_P(Selections, LateWriteFailureTest,
                         testing::Values(LateFailureCase{"unchanged", std::nullopt, 3, false},
                                         LateFailureCase{"otherDeviceSameObject", false, 3, true},
                                         LateFailureCase{"otherDeviceOtherObject", false, 7, true}),
                         [](const testing::TestParamInfo<LateFailureCase>& tested) {
                             return std::string(tested.param.name);
                         });

}  // namespace
}  // namespace delver::test
