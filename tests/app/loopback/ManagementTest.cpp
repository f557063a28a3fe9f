// Switching a device's communication off and on and restarting it, end to end on loopback.
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <optional>

#include "app/CommunicationLog.h"
#include "localization/L10nControl.h"
#include "localization/L10nCore.h"
#include "localization/L10nDevices.h"
#include "localization/L10nFailure.h"
#include "protocol/RequestFailure.h"
#include "tests/app/loopback/ManagementFixture.h"
#include "tests/app/support/ModelTestAccess.h"

namespace delver::test {
namespace {

// Short names for the two service choices these tests script; every answer and request lookup
// below is keyed by them.
constexpr std::uint8_t dcc = SimulatedDevice::deviceCommunicationControl;
constexpr std::uint8_t reinit = SimulatedDevice::reinitializeDevice;

// An answer that acknowledges each request of `service` with a simple ACK carrying the request's
// own invoke id, so the model can match it to what it sent.
SimulatedDevice::Answer acknowledge(std::uint8_t service) {
    return [service](std::uint8_t id, const Bytes&) {
        return std::vector<Bytes>{wire::simpleACK(id, service)};
    };
}

// An answer that refuses each request of `service` with an Error PDU of the given class and code,
// echoing the invoke id; the service data is ignored.
SimulatedDevice::Answer refuse(std::uint8_t service, std::uint32_t errorClass,
                               std::uint32_t errorCode) {
    return [=](std::uint8_t id, const Bytes&) {
        return std::vector<Bytes>{wire::errorPDU(id, service, errorClass, errorCode)};
    };
}

// A context-tagged character string in UTF-8 (character set 0), written by the standard's rule.
Bytes contextPassword(std::uint8_t tag, const std::string& password) {
    // The encoded length counts the character-set octet as well as the password, so "s3cret pass"
    // (11 characters) gives 12.
    const std::size_t length = password.size() + 1;
    Bytes out;
    // Lengths below five fit in the tag octet's low bits; five or more set those bits to 5 and put
    // the length in the next octet. For tag 2 and length 12 that is 2D 0C, and for "Geheim1"
    // (length 8) it is 2D 08.
    if (length < 5) {
        out.push_back(static_cast<std::uint8_t>(tag << 4 | 0x08 | length));
    } else {
        out.push_back(static_cast<std::uint8_t>(tag << 4 | 0x08 | 5));
        out.push_back(static_cast<std::uint8_t>(length));
    }
    // Character set 0 comes before the text.
    out.push_back(0x00);
    out.insert(out.end(), password.begin(), password.end());
    return out;
}

// Joins two encodings so an expected request can be written as fixed octets followed by a password
// encoding; `a` is taken by value and returned extended.
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Adds waits on the model's log and on the device's received requests to the management fixture.
class ManagementTest : public ManagementFixture {
  protected:
    // The whole communication log as plain text, read afresh on each call so a wait sees lines
    // added meanwhile.
    std::string logText() { return model().output().plainText().toStdString(); }

    // Runs the event loop through runUntil until `text` shows up anywhere in the log.
    bool logHolds(const std::string& text) {
        return runUntil([&] { return logText().find(text) != std::string::npos; });
    }

    // Waits until the device has recorded at least `count` requests of `service`. Requests
    // accumulate over the test, so a second request is awaited with count 2.
    bool requestArrives(std::uint8_t service, std::size_t count = 1) {
        return runUntil([&] { return device().requestsOf(service).size() >= count; });
    }
};

// Mode 0 is enable, so the model sends it without asking and puts no duration or password in it.
TEST_F(ManagementTest, EnablingIsSentAtOnceWithoutDurationOrPassword) {
    makeDevice().setAnswer(dcc, acknowledge(dcc));
    ASSERT_TRUE(startAndSelect());
    model().setProblem("an earlier failure");

    // The empty question list checked right after this call shows no confirmation was raised
    // before the request was sent.
    model().communicationControl(0, deviceID());

    EXPECT_TRUE(ui().questions.empty());
    ASSERT_TRUE(requestArrives(dcc));
    // [1] enable, and nothing else: no time duration, no password.
    EXPECT_EQ(device().requestsOf(dcc).front(), (Bytes{0x19, 0x00}));
    ASSERT_TRUE(logHolds("--- DeviceCommunicationControl enable \u00B7 Boiler house ---"));
    // Another operation's banner: the success does not take it back.
    EXPECT_EQ(model().problem(), "an earlier failure");
}

// Modes 1 and 2 both ask first and carry the duration and password. The questions and requests
// pile up across the loop, so case i reads entry i of each.
TEST_F(ManagementTest, DisablingAsksFirstAndSendsFiveMinutesAndThePasswordAsTyped) {
    struct Case {
        int mode;
        std::string text;
        std::string logged;
    };
    const std::vector<Case> cases{
        {1, L10n::Control::disableText(5), "DeviceCommunicationControl disable"},
        {2, L10n::Control::disableInitiationText(5),
         "DeviceCommunicationControl disable-initiation"}};
    makeDevice().setAnswer(dcc, acknowledge(dcc));
    ASSERT_TRUE(startAndSelect());
    model().setPassword("s3cret pass");
    // The password is set once before the loop, so both cases send the same password encoding.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].logged);
        model().communicationControl(cases[i].mode, deviceID());
        ASSERT_EQ(ui().questions.size(), i + 1);
        EXPECT_EQ(ui().questions[i].title, L10n::Control::confirmDisableTitle("Boiler house"));
        EXPECT_EQ(ui().questions[i].text, cases[i].text);
        EXPECT_EQ(ui().questions[i].button, L10n::Control::disableButton());
        ASSERT_TRUE(requestArrives(dcc, i + 1));
        // [0] 5 minutes, [1] the mode, [2] the password.
        EXPECT_EQ(device().requestsOf(dcc)[i],
                  (Bytes{0x09, 0x05, 0x19, static_cast<std::uint8_t>(cases[i].mode)} +
                   contextPassword(2, "s3cret pass")));
        EXPECT_TRUE(logHolds(cases[i].logged + " \u00B7 Boiler house"));
    }
}

// Every refused confirmation, in Dutch, must show the translated cancel text, two
// communication-control modes and two restart modes alike.
TEST_F(ManagementTest, EveryConfirmationCancelsWithTheProjectsOwnText) {
    makeDevice().setAnswer(dcc, acknowledge(dcc));
    ASSERT_TRUE(startAndSelect());
    // The confirmations are declined, so none of the four operations sends anything; only the
    // recorded questions are checked.
    ui().confirmReply = false;
    const L10n::ScopedLanguage dutch(Language::nl);
    model().communicationControl(1, deviceID());
    model().communicationControl(2, deviceID());
    model().reinitialize(1, deviceID());
    model().reinitialize(0, deviceID());
    ASSERT_EQ(ui().questions.size(), 4U);
    for (const ScriptedUi::Question& question : ui().questions) {
        EXPECT_EQ(question.cancelButton, "Annuleren") << question.title;
    }
}

// Declining all four confirmations must leave both services without requests.
TEST_F(ManagementTest, ARefusedQuestionSendsNothing) {
    makeDevice().setAnswer(dcc, acknowledge(dcc));
    device().setAnswer(reinit, acknowledge(reinit));
    ASSERT_TRUE(startAndSelect());
    ui().confirmReply = false;

    model().communicationControl(1, deviceID());
    model().communicationControl(2, deviceID());
    model().reinitialize(1, deviceID());
    model().reinitialize(0, deviceID());
    EXPECT_EQ(ui().questions.size(), 4U);
    // Something that is sent after the refusals arrives after them, so nothing came before it.
    ui().confirmReply = true;
    model().communicationControl(0, deviceID());
    ASSERT_TRUE(requestArrives(dcc));
    EXPECT_EQ(device().requestsOf(dcc), std::vector<Bytes>{(Bytes{0x19, 0x00})});
    EXPECT_TRUE(device().requestsOf(reinit).empty());
}

// A warm start still asks first, and a password of one space is sent as it is. An empty password
// is left out of the request entirely.
TEST_F(ManagementTest, RestartsAskEvenWhenWarmAndCarryABlankPassword) {
    makeDevice().setAnswer(reinit, acknowledge(reinit));
    ASSERT_TRUE(startAndSelect());
    model().setPassword(" ");

    model().reinitialize(1, deviceID());
    ASSERT_EQ(ui().questions.size(), 1U);
    EXPECT_EQ(ui().questions[0].title, L10n::Control::confirmRestartTitle("Boiler house"));
    EXPECT_EQ(ui().questions[0].text, L10n::Control::restartText());
    EXPECT_EQ(ui().questions[0].button, L10n::Control::restartButton());
    ASSERT_TRUE(requestArrives(reinit));
    // [0] warmstart, [1] one blank.
    EXPECT_EQ(device().requestsOf(reinit)[0], (Bytes{0x09, 0x01, 0x1A, 0x00, 0x20}));
    EXPECT_TRUE(logHolds("--- ReinitializeDevice warmstart \u00B7 Boiler house ---"));

    model().setPassword("");
    model().reinitialize(0, deviceID());
    ASSERT_TRUE(requestArrives(reinit, 2));
    // An empty password is left out.
    EXPECT_EQ(device().requestsOf(reinit)[1], (Bytes{0x09, 0x00}));
    EXPECT_TRUE(logHolds("--- ReinitializeDevice coldstart \u00B7 Boiler house ---"));
}

// With the name left empty, the question title and the log line fall back to the default name
// built from instance 3001.
TEST_F(ManagementTest, ADeviceWithoutANameIsCalledByItsInstance) {
    makeDevice(3001, "").setAnswer(dcc, acknowledge(dcc));
    ASSERT_TRUE(startAndSelect());
    const std::string name = L10n::Devices::defaultName(3001);

    model().communicationControl(1, deviceID());
    ASSERT_EQ(ui().questions.size(), 1U);
    EXPECT_EQ(ui().questions[0].title, L10n::Control::confirmDisableTitle(name));
    EXPECT_TRUE(logHolds("DeviceCommunicationControl disable \u00B7 " + name));
}

// A refused restart becomes the problem banner. Only error class 4 with code 26 gets the dedicated
// wrong-password text; the same class with code 27, or code 26 with class 5, falls back to the
// generic request-failure text.
TEST_F(ManagementTest, RefusalsBecomeTheProblemBannerWithThePasswordTextOfTheirOwn) {
    struct Case {
        std::uint32_t errorClass;
        std::uint32_t errorCode;
        std::string reason;
    };
    const std::vector<Case> cases{
        {4, 26, L10n::Control::passwordWrong()},
        {4, 27, L10n::Failure::requestFailureText(RequestFailure::error(4, 27))},
        {5, 26, L10n::Failure::requestFailureText(RequestFailure::error(5, 26))}};
    makeDevice();
    ASSERT_TRUE(startAndSelect());
    for (const Case& c : cases) {
        // Traces each case as class*100+code, for example 426 for class 4, code 26.
        SCOPED_TRACE(c.errorClass * 100 + c.errorCode);
        // The banner is cleared first, so each case waits for its own text rather than finding the
        // previous one.
        model().setProblem(std::nullopt);
        device().setAnswer(reinit, refuse(reinit, c.errorClass, c.errorCode));
        model().reinitialize(1, deviceID());
        const std::string expected = L10n::Control::refused("Boiler house", c.reason);
        ASSERT_TRUE(runUntil([&] { return model().problem() == expected; }));
    }
    // Error answers are not counted as timeouts.
    EXPECT_EQ(model().statistics().timeouts, 0);
}

// A success clears the banner only when the banner came from a failure of the same service.
// Communication control and restarts count as two services, and a read failure is cleared by
// neither.
TEST_F(ManagementTest, ASuccessClearsTheBannerOfItsOwnServicesFailureAndNoOther) {
    makeDevice();
    ASSERT_TRUE(startAndSelect());
    const auto enable = [this] { model().communicationControl(0, deviceID()); };
    const auto disable = [this] { model().communicationControl(1, deviceID()); };
    const auto warmstart = [this] { model().reinitialize(1, deviceID()); };
    const auto coldstart = [this] { model().reinitialize(0, deviceID()); };
    struct Case {
        const char* name;
        // Raises the banner.
        std::function<void()> fail;
        // Succeeds afterwards.
        std::function<void()> succeed;
        bool cleared;
    };
    const std::vector<Case> cases{
        {"disabling refused, then enabled", disable, enable, true},
        {"cold start refused, then warm start", coldstart, warmstart, true},
        {"restart refused, then enabled", coldstart, enable, false},
        {"disabling refused, then restarted", disable, warmstart, false},
        {"a read failed, then restarted",
         [this] { model().setProblem(L10n::Failure::readFailed("Boiler house", "x")); }, warmstart,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model().setProblem(std::nullopt);
        // Both services refuse during the failing step (class 5, code 0), so whichever operation
        // the case runs raises the banner.
        device().setAnswer(dcc, refuse(dcc, 5, 0));
        device().setAnswer(reinit, refuse(reinit, 5, 0));
        c.fail();
        ASSERT_TRUE(runUntil([&] { return model().problem().has_value(); }));
        // The banner is kept so the cases that must not clear it can compare it afterwards.
        const std::optional<std::string> banner = model().problem();
        device().setAnswer(dcc, acknowledge(dcc));
        device().setAnswer(reinit, acknowledge(reinit));
        // Only log text added after this point is searched, so the success's own system line is
        // found and not an earlier one.
        const std::size_t logged = logText().size();
        c.succeed();
        // Its system line is in the log.
        ASSERT_TRUE(runUntil([&] {
            const std::string added = logText().substr(logged);
            return added.find("--- DeviceCommunicationControl") != std::string::npos ||
                   added.find("--- ReinitializeDevice") != std::string::npos;
        }));
        EXPECT_EQ(model().problem(), c.cleared ? std::nullopt : banner);
    }
}

// The count of devices left off the list, set here to 7 by delivering an engine event directly,
// must survive both successful operations.
TEST_F(ManagementTest, ASuccessLeavesTheDevicesNotListedShown) {
    makeDevice().setAnswer(dcc, acknowledge(dcc));
    device().setAnswer(reinit, acknowledge(reinit));
    ASSERT_TRUE(startAndSelect());
    DelverModelTestAccess::deliver(model(), EngineDroppedEvents{0, 0, 7});
    ASSERT_EQ(model().devicesNotListed(), 7U);
    model().communicationControl(0, deviceID());
    model().reinitialize(1, deviceID());
    ASSERT_TRUE(logHolds("--- ReinitializeDevice warmstart \u00B7 Boiler house ---"));
    EXPECT_TRUE(logHolds("--- DeviceCommunicationControl enable \u00B7 Boiler house ---"));
    EXPECT_EQ(model().devicesNotListed(), 7U);
}

// The answer returns no APDUs, so the device stays silent and the model's 500 ms wait from
// startAndSelect runs out.
TEST_F(ManagementTest, ATimeoutIsCountedAndReported) {
    makeDevice().setAnswer(dcc, [](std::uint8_t, const Bytes&) { return std::vector<Bytes>{}; });
    ASSERT_TRUE(startAndSelect());
    const std::int64_t before = model().statistics().timeouts;

    model().communicationControl(0, deviceID());
    const std::string expected = L10n::Control::refused(
        "Boiler house", L10n::Failure::requestFailureText(RequestFailure::timeout()));
    ASSERT_TRUE(runUntil([&] { return model().problem() == expected; }));
    // Exactly one timeout is added for the one unanswered request.
    EXPECT_EQ(model().statistics().timeouts, before + 1);
}

// The acknowledgement is held back for 2 s. Stopping right after the request arrives ends it
// before any answer, so the banner reports the not-running failure and no success line is logged.
TEST_F(ManagementTest, StopEndsARequestInFlightAndThatIsReported) {
    makeDevice().setAnswer(dcc, acknowledge(dcc));
    device().setAnswerDelay(dcc, std::chrono::milliseconds(2000));
    ASSERT_TRUE(startAndSelect());

    model().communicationControl(0, deviceID());
    ASSERT_TRUE(requestArrives(dcc));
    model().stop();
    const std::string expected = L10n::Control::refused(
        "Boiler house", L10n::Failure::requestFailureText(RequestFailure::notRunning()));
    ASSERT_TRUE(runUntil([&] { return model().problem() == expected; }));
    EXPECT_EQ(logText().find("DeviceCommunicationControl enable"), std::string::npos);
}

// A confirmed operation is dropped if, while its question was open, the model stopped, even if it
// started again and relisted the same device. Each combination gets a fresh model from
// startAndSelect.
TEST_F(ManagementTest, AConfirmationGoesOnOnlyInTheSameRunWithTheDeviceStillListed) {
    struct Case {
        const char* name;
        std::function<void()> whileOpen;
    };
    // What the user may do while the question is open.
    const std::vector<Case> cases{
        {"stop", [this] { model().stop(); }},
        {"stop and start",
         [this] {
             model().stop();
             model().start(false);
         }},
        {"stop, start and find the device again",
         [this] {
             model().stop();
             model().start(false);
             model().discoverAtAddress();
             // The device id is the same across runs because the simulated device keeps its
             // endpoint, so the relisted entry can be looked up by it.
             ASSERT_TRUE(runUntil([&] {
                 const DeviceEntry* listed = entry(deviceID());
                 return listed && listed->status.isReady();
             }));
         }},
    };
    const std::vector<std::pair<const char*, std::function<void(DelverModel&, std::string)>>>
        operations{
            {"disable", [](DelverModel& m, std::string id) { m.communicationControl(1, id); }},
            {"restart", [](DelverModel& m, std::string id) { m.reinitialize(1, id); }}};
    makeDevice().setAnswer(dcc, acknowledge(dcc));
    device().setAnswer(reinit, acknowledge(reinit));
    for (const auto& [operation, run] : operations) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(operation) + " after " + c.name);
            ASSERT_TRUE(startAndSelect());
            ui().whileQuestionOpen = c.whileOpen;
            run(model(), deviceID());
            // The hook is cleared at once so later questions, such as those of the next case, are
            // not affected.
            ui().whileQuestionOpen = nullptr;
            EXPECT_EQ(ui().questions.size(), 1U);
            ui().questions.clear();
            // Gives any wrongly sent request time to arrive before the checks that nothing was
            // sent or logged.
            runFor(std::chrono::milliseconds(200));
            EXPECT_TRUE(device().requestsOf(dcc).empty());
            EXPECT_TRUE(device().requestsOf(reinit).empty());
            EXPECT_EQ(model().problem(), std::nullopt);
            EXPECT_EQ(logText().find("DeviceCommunicationControl"), std::string::npos);
            EXPECT_EQ(logText().find("ReinitializeDevice"), std::string::npos);
        }
    }
    // Answered in the same run, the request goes.
    ASSERT_TRUE(startAndSelect());
    ui().whileQuestionOpen = [this] { model().discoverAtAddress(); };
    model().reinitialize(1, deviceID());
    EXPECT_TRUE(requestArrives(reinit));
}

// Operations on an unknown id are ignored without a question, and so is every operation after
// stop, including enable, which would otherwise go out without asking.
TEST_F(ManagementTest, NothingHappensWhenStoppedOrForAnUnlistedDevice) {
    makeDevice().setAnswer(dcc, acknowledge(dcc));
    ASSERT_TRUE(startAndSelect());
    const std::string id = deviceID();

    // No device with this id is listed.
    model().communicationControl(1, "99@127.0.0.1:1");
    model().reinitialize(1, "99@127.0.0.1:1");
    model().stop();
    model().communicationControl(1, id);
    model().reinitialize(0, id);
    model().communicationControl(0, id);
    EXPECT_TRUE(ui().questions.empty());
    runFor(std::chrono::milliseconds(200));
    EXPECT_TRUE(device().requestsOf(dcc).empty());
}

// With raw frames shown, the password octets of a disable request appear masked in the live log
// and in the log saved to a file.
TEST_F(ManagementTest, ThePasswordNeverReachesTheLogOrASavedLogInTheClear) {
    makeDevice().setAnswer(dcc, acknowledge(dcc));
    ASSERT_TRUE(startAndSelect());
    // Raw frames put the request's octets in hexadecimal into the log, where the password could
    // otherwise show.
    model().setShowRawFrames(true);
    model().setPassword("Geheim1");

    model().communicationControl(1, deviceID());
    ASSERT_TRUE(logHolds("DeviceCommunicationControl disable \u00B7 Boiler house"));
    const std::string text = logText();
    // The request's service data: 09 05 19 01, then [2] of 8 bytes whose content is hidden.
    EXPECT_NE(text.find("09 05 19 01 2D 08 ** ** ** ** ** ** ** **"), std::string::npos) << text;
    // "Geheim1" in hexadecimal, and the characters themselves.
    EXPECT_EQ(text.find("47 65 68 65 69 6D 31"), std::string::npos);
    EXPECT_EQ(text.find("Geheim1"), std::string::npos);

    // The temporary folder and the saved log inside it are removed when the test ends.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The save panel returns this path, so saveLog writes there without user input.
    ui().saveReply = folder.filePath("log.txt").toStdString();
    model().saveLog();
    QFile saved(folder.filePath("log.txt"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray contents = saved.readAll();
    EXPECT_TRUE(contents.contains("2D 08 ** ** ** ** ** ** ** **"));
    EXPECT_FALSE(contents.contains("47 65 68 65 69 6D 31"));
    EXPECT_FALSE(contents.contains("Geheim1"));
}

}  // namespace
}  // namespace delver::test
