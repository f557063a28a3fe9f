// Start, Stop, the timers, the searches and the no-device hint on a real engine.
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "app/CommunicationLog.h"
#include "localization/L10nLog.h"
#include "localization/L10nNotice.h"
#include "tests/app/loopback/ModelFixture.h"
#include "tests/engine/support/FakeDevice.h"

namespace delver::test {
namespace {

class StartStopTest : public ModelFixture {
  protected:
    // Returns the whole output pane as plain text, so the searches below can match a line anywhere
    // in it.
    std::string log() { return model().output().plainText().toStdString(); }
    // Wraps a text in the "--- ... ---" frame that the engine's start, stop and port lines carry
    // in the log.
    static std::string systemLine(const std::string& text) { return "--- " + text + " ---"; }
};

TEST_F(StartStopTest, StartOpensThePortLogsTheStartAndArmsTheTimers) {
    makeModel();
    model().start(false);
    // If the Start fails, the message shows the start problem, so a broken run reports why the
    // port could not be opened.
    ASSERT_TRUE(model().isRunning()) << model().startProblem().value_or("");
    EXPECT_FALSE(model().startProblem());
    // A loopback namespace has no usable interface.
    EXPECT_TRUE(model().noNetwork());
    // With the default port text the started line names port 47808 and adds the no-network note,
    // because the loopback namespace offers no interface.
    EXPECT_NE(log().find(systemLine(L10n::Log::started(47808, L10n::Log::noNetwork()))),
              std::string::npos)
        << log();
    EXPECT_FALSE(model().outputIsEmpty());
    EXPECT_TRUE(model().plotTimerActive());
    EXPECT_TRUE(model().covTimerActive());
    EXPECT_TRUE(model().refreshTimerActive());
    // No search was asked for.
    EXPECT_FALSE(model().noDevicesHintPending());

    // A refresh period of zero turns the refresh timer off. A nonzero period set while running
    // arms it again at once.
    model().setRefreshSeconds(0);
    EXPECT_FALSE(model().refreshTimerActive());
    model().setRefreshSeconds(10);
    EXPECT_TRUE(model().refreshTimerActive());

    // Stop disarms all three timers and clears the no-network flag, which only describes a running
    // engine.
    model().stop();
    EXPECT_FALSE(model().isRunning());
    EXPECT_FALSE(model().noNetwork());
    EXPECT_FALSE(model().plotTimerActive());
    EXPECT_FALSE(model().covTimerActive());
    EXPECT_FALSE(model().refreshTimerActive());
    const std::string text = log();
    // rfind finds the last stopped line, and the rest of the text must equal exactly that line and
    // its newline, so nothing is logged after the stop.
    EXPECT_EQ(text.substr(text.rfind(systemLine(L10n::Log::stopped()))),
              systemLine(L10n::Log::stopped()) + "\n");
}

TEST_F(StartStopTest, BAC1OpensPort47809) {
    makeModel();
    // The next port name opens the next port: "BAC1" gives 47809 where the default gives 47808.
    model().setPortText("BAC1");
    model().start(false);
    ASSERT_TRUE(model().isRunning());
    EXPECT_NE(log().find(systemLine(L10n::Log::started(47809, L10n::Log::noNetwork()))),
              std::string::npos);
}

TEST_F(StartStopTest, APortHeldByAnotherProgramIsSharedAndSaidSo) {
    // Another socket already holds 47808 before the model starts, so the Start must share the port
    // instead of failing.
    FakeDevice other(FakeDevice::Options{0, 47808, false});
    makeModel();
    model().start(false);
    ASSERT_TRUE(model().isRunning()) << model().startProblem().value_or("");
    // The second line names the port as typed and the port the engine sends from.
    const std::string sample = L10n::Log::portInUse("BAC0", 54321);
    const std::size_t cut = sample.find("54321");
    ASSERT_NE(cut, std::string::npos);
    const std::string before = "--- " + sample.substr(0, cut);
    // cut + 5 skips the five digits of 54321, leaving the suffix of the message, which closes with
    // the frame.
    const std::string after = sample.substr(cut + 5) + " ---";
    const std::string text = log();
    const std::size_t line = text.find(before);
    ASSERT_NE(line, std::string::npos) << text;
    const std::size_t end = text.find('\n', line);
    // whole runs from the start of the port line to its newline, excluding the newline.
    const std::string whole = text.substr(line, end - line);
    EXPECT_EQ(whole.substr(whole.size() - after.size()), after);
    const std::string port =
        whole.substr(before.size(), whole.size() - before.size() - after.size());
    // The number between prefix and suffix must be a real port and differ from the shared 47808.
    EXPECT_GT(std::stoi(port), 0);
    EXPECT_NE(port, "47808");
}

TEST_F(StartStopTest, AStartTheSystemRefusesNamesThePortAsTypedAndTheReason) {
    makeModel();
    // " 80" parses as port 80, which only a privileged user may bind.
    model().setPortText(" 80");
    if (geteuid() != 0) {
        // The skip comes after the port text is set, so the model is already configured when the
        // test bails out.
        GTEST_SKIP() << "needs to run as root to give up and take back the privilege";
    }
    // Every thread of the process (the engine's too) loses the privilege for the Start.
    ASSERT_EQ(seteuid(65534), 0);
    model().start(true);
    // Root is taken back right after the refused Start, so the second Start below can bind port
    // 80.
    ASSERT_EQ(seteuid(0), 0);
    EXPECT_FALSE(model().isRunning());
    // The problem repeats the port text as typed, leading blank included, together with the
    // system's reason for EACCES.
    EXPECT_EQ(model().startProblem(), L10n::Notice::portUnavailable(" 80", std::strerror(EACCES)));
    EXPECT_FALSE(model().plotTimerActive());
    // A refused Start arms no timer and writes nothing to the log.
    EXPECT_TRUE(model().outputIsEmpty());

    // The next Start clears the problem.
    model().start(true);
    EXPECT_TRUE(model().isRunning());
    EXPECT_FALSE(model().startProblem());
}

TEST_F(StartStopTest, AFailedStartKeepsTheDevicesOfThePreviousRun) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs to run as root to give up and take back the privilege";
    }
    makeFarm(farmOptions(2, 3));
    makeModel();
    startAndAskFarm();
    ASSERT_TRUE(allSettled(2));
    model().stop();
    // Taken after Stop, so they are what a Start must leave in place.
    const std::vector<DeviceEntry> listed = model().devices().entries();
    const std::optional<std::string> selected = model().selectedDeviceID();

    // Same privileged port and privilege drop as the test above, so this Start is refused for the
    // same reason.
    model().setPortText(" 80");
    ASSERT_EQ(seteuid(65534), 0);
    model().start(true);
    ASSERT_EQ(seteuid(0), 0);
    ASSERT_FALSE(model().isRunning());
    ASSERT_TRUE(model().startProblem().has_value());
    // Unlike a successful Start, which clears the list, a refused one leaves the previous run's
    // devices and selection untouched.
    EXPECT_EQ(model().devices().entries(), listed);
    EXPECT_EQ(model().selectedDeviceID(), selected);
}

TEST_F(StartStopTest, ASearchWithAnInvalidRangeWhileRunningSendsNothing) {
    makeFarm(farmOptions(2, 2));
    makeModel();
    model().setAddressText(farm().whoIsEndpoint().description());
    model().start(false);
    ASSERT_TRUE(model().isRunning());
    // A low bound above the high bound makes the range invalid, so neither search below sends
    // anything or arms the no-device hint.
    model().setLimitRange(true);
    model().setRangeLowText("1001");
    model().setRangeHighText("1000");
    model().discover();
    model().discoverAtAddress();
    EXPECT_FALSE(model().noDevicesHintPending());
    // Long enough for any answer to arrive, so an empty list means nothing was sent.
    runFor(std::chrono::milliseconds(300));
    EXPECT_TRUE(model().devices().empty());

    // The same search with a valid range reaches the farm.
    model().setRangeHighText("1001");
    model().discoverAtAddress();
    EXPECT_TRUE(model().noDevicesHintPending());
    ASSERT_TRUE(runUntil([&] { return model().devices().size() == 1; }));
}

TEST_F(StartStopTest, TwoSearchesInARowArmOnlyTheSecondHintCheck) {
    makeModel();  // the hint waits 300 ms
    // An address no device answers from, so the hint check always ends with the hint shown.
    model().setAddressText("127.0.0.1:9");
    model().start(false);
    model().discoverAtAddress();
    runFor(std::chrono::milliseconds(150));
    // Taken just before the second search, so the measured wait starts with that search's own
    // delay.
    const auto second = std::chrono::steady_clock::now();
    model().discoverAtAddress();
    ASSERT_TRUE(runUntil([&] { return model().showNoDevicesHint(); }));
    // Not at the first search's check, but a whole delay after the second.
    EXPECT_GE(std::chrono::steady_clock::now() - second, model().timings().noDevicesHint);
}

TEST_F(StartStopTest, TheHintShowsWhenNoDeviceAnswersAndNeverWhileStopped) {
    makeModel();
    model().setAddressText("127.0.0.1:9");
    model().start(false);
    model().discoverAtAddress();
    // Right after a search the check is pending but the hint stays hidden until its delay has
    // passed.
    EXPECT_TRUE(model().noDevicesHintPending());
    EXPECT_FALSE(model().showNoDevicesHint());
    ASSERT_TRUE(runUntil([&] { return model().showNoDevicesHint(); }));
    // A new search hides it until its own delay has passed.
    model().discoverAtAddress();
    EXPECT_FALSE(model().showNoDevicesHint());
    ASSERT_TRUE(runUntil([&] { return model().showNoDevicesHint(); }));
    model().stop();
    // Stop hides a hint that was already shown.
    EXPECT_FALSE(model().showNoDevicesHint());

    model().start(false);
    model().discoverAtAddress();
    model().stop();
    // Twice the 300 ms delay. Stopping right after the search disarms its pending check, so the
    // hint never appears.
    runFor(std::chrono::milliseconds(600));
    EXPECT_FALSE(model().showNoDevicesHint());
    EXPECT_FALSE(model().noDevicesHintPending());
}

TEST_F(StartStopTest, AnInvalidAddressSearchesNothing) {
    makeModel();
    // 300 is no valid octet, so the address is refused, no search is sent and no hint check is
    // armed.
    model().setAddressText("300.1.1.1");
    model().start(false);
    model().discoverAtAddress();
    EXPECT_FALSE(model().noDevicesHintPending());
}

TEST_F(StartStopTest, ALimitedSearchCarriesTheRangeAndOnlyDevicesInItAnswer) {
    makeFarm(farmOptions(3, 2));
    makeModel();
    model().setLimitRange(true);
    model().setRangeLowText("1001");
    // Low and high equal make a one-instance range: only device 1001 may answer.
    model().setRangeHighText("1001");
    startAndAskFarm();
    ASSERT_TRUE(runUntil([&] { return model().devices().size() == 1; }));
    // Waits on after the first answer so a device outside the range would have time to answer too.
    runFor(std::chrono::milliseconds(200));
    ASSERT_EQ(model().devices().size(), 1U);
    EXPECT_EQ(model().devices().front().device.instance, 1001U);

    // Without the limit every device answers, although the range texts are still valid.
    model().setLimitRange(false);
    model().discoverAtAddress();
    EXPECT_TRUE(runUntil([&] { return model().devices().size() == 3; }));
}

TEST_F(StartStopTest, EveryStartBeginsFromAnEmptyDeviceList) {
    makeFarm(farmOptions(2, 3));
    makeModel();
    startAndAskFarm();
    ASSERT_TRUE(allSettled(2));
    model().stop();
    // Stop keeps the list, its objects and the selection.
    EXPECT_EQ(model().devices().size(), 2U);
    EXPECT_TRUE(model().selectedDeviceID());
    EXPECT_TRUE(model().devices().front().status.isReady());

    // A successful Start drops the list, the selection and the plotted series before anything is
    // asked.
    model().start(false);
    EXPECT_TRUE(model().devices().empty());
    EXPECT_FALSE(model().selectedDeviceID());
    EXPECT_TRUE(model().plotted().empty());
}

TEST_F(StartStopTest, StopDuringAPropertyReadEndsItsLoadingState) {
    makeFarm(farmOptions(1, 3, std::chrono::milliseconds(300)));
    makeModel();
    startAndAskFarm();
    ASSERT_TRUE(allSettled(1));
    // Selecting an object starts reading its properties, which sets the loading state.
    model().setSelectedObjectID(ObjectID(ObjectType::analogInput, 1));
    ASSERT_TRUE(model().propertiesLoading());
    model().stop();
    EXPECT_FALSE(model().propertiesLoading());
    // The read's end, refused by the stopped engine, does not turn it back on.
    runFor(std::chrono::milliseconds(800));
    EXPECT_FALSE(model().propertiesLoading());
    EXPECT_FALSE(model().problem());
}

}  // namespace
}  // namespace delver::test
