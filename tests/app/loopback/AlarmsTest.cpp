// The selected device's alarms from GetEventInformation, and the status-flag fallback.
#include "localization/L10nFailure.h"
#include "protocol/RequestFailure.h"
#include "tests/app/loopback/ManagementFixture.h"

namespace delver::test {
namespace {

// A short alias for the simulated device's service choice, used to set, delay, silence and count
// its answers.
constexpr std::uint8_t getEventInformation = SimulatedDevice::getEventInformation;

// Appends one byte buffer to another so that frames can be built from pieces. The left operand is
// taken by value and extended.
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// One event summary: [0] object, [1] event state, [2] acknowledged transitions (three bits, the
// to-offnormal bit most significant), [3] time stamps as sequence numbers, [4] notify type alarm,
// [5] event enable, [6] three priorities.
Bytes summary(std::uint32_t object, std::uint32_t state, std::uint8_t acknowledged,
              const std::vector<std::uint32_t>& stamps) {
    // The stamps go between the opening byte and the closing byte, one context-1 unsigned for each
    // stamp; with {1, 2, 3}, that gives three sequence numbers.
    Bytes stampBytes{0x3E};
    for (std::uint32_t stamp : stamps) {
        stampBytes = stampBytes + wire::contextUnsigned(1, stamp);
    }
    stampBytes.push_back(0x3F);
    // acknowledged is shifted left by 5, which puts its three bits at the top of the byte: 0x7
    // gives 0xE0 and 0x5 gives 0xA0.
    return wire::contextObject(0, object) + wire::contextUnsigned(1, state) +
           Bytes{0x2A, 0x05, static_cast<std::uint8_t>(acknowledged << 5)} + stampBytes +
           wire::contextUnsigned(4, 0) + Bytes{0x5A, 0x05, 0xE0} + Bytes{0x6E} +
           wire::applicationUnsigned(3) + wire::applicationUnsigned(3) +
           wire::applicationUnsigned(3) + Bytes{0x6F};
}

// The whole answer: [0] the summaries, [1] no more events.
SimulatedDevice::Answer eventsAnswer(Bytes summaries) {
    // The lambda captures the summaries by value and ignores the request body. Every request
    // therefore gets the same single answer, echoing the invoke id it came with.
    return [summaries](std::uint8_t id, const Bytes&) {
        Bytes ack = Bytes{0x0E} + summaries + Bytes{0x0F, 0x19, 0x00};
        return std::vector<Bytes>{wire::complexACK(id, getEventInformation, ack)};
    };
}

// Tests loadEvents on a simulated device: how summaries become rows, when the status-flag fallback
// is used, and when answers are dropped.
class AlarmsTest : public ManagementFixture {
  protected:
    // Inputs 1 in alarm, 2 in fault, 3 without a flag.
    void addInputs() {
        // The names set here reappear in the event rows, which take them from the device's object
        // list.
        addInput(1, "Supply", 20.0F, 0x8);
        addInput(2, "Return", 18.0F, 0x4);
        addInput(3, "Outside", 5.0F, 0x0);
    }

    // True once the events read has ended, whatever its outcome; runUntil decides how long to
    // wait.
    bool eventsRead() {
        return runUntil([&] { return !model().eventsLoading(); });
    }

    // A running model showing the one alarm (input 1) of the selected device, which answers no
    // read of its events from then on; the rows shown.
    void showOneAlarmThenFallSilent(std::vector<EventRow>& shown) {
        makeDevice();
        addInputs();
        device().setAnswer(getEventInformation,
                           eventsAnswer(summary(wire::packed(analogInput, 1), 0, 0x7, {1, 2, 3})));
        ASSERT_TRUE(startAndSelect());
        model().loadEvents();
        ASSERT_TRUE(eventsRead());
        shown = model().events();
        ASSERT_EQ(shown.size(), 1U);
        // From here on, the device stays silent for this one service only, so the next events read
        // times out while the rest of the device still answers.
        device().setSilentFor(getEventInformation, true);
    }

    // The rows the fallback gives for addInputs: input 3 has no flag and is left out. Fallback
    // rows carry no time and no acknowledgement value.
    static std::vector<EventRow> fallbackRows() {
        return {EventRow{objectID(analogInput, 1), "Supply", "in-alarm", "", std::nullopt},
                EventRow{objectID(analogInput, 2), "Return", "fault", "", std::nullopt}};
    }
};

TEST_F(AlarmsTest, SummariesBecomeRowsNamedFromTheObjectList) {
    makeDevice();
    addInputs();
    device().setAnswer(getEventInformation,
                       eventsAnswer(summary(wire::packed(analogInput, 1), 0, 0x7, {1, 2, 3}) +
                                    summary(wire::packed(analogInput, 2), 3, 0x5, {4, 5, 6}) +
                                    summary(wire::packed(analogInput, 9), 1, 0x7, {7})));
    ASSERT_TRUE(startAndSelect());

    model().loadEvents();
    EXPECT_TRUE(model().eventsLoading());
    ASSERT_TRUE(eventsRead());

    const std::vector<EventRow> expected{
        // Normal: the to-normal stamp (third); every transition acknowledged.
        EventRow{objectID(analogInput, 1), "Supply", "normal", "#3", false},
        // High limit: the to-offnormal stamp (first); to-fault waits for acknowledgement.
        EventRow{objectID(analogInput, 2), "Return", "high-limit", "#4", true},
        // Fault with one stamp only; an object without a row has no name.
        EventRow{objectID(analogInput, 9), "", "fault", "", false}};
    EXPECT_EQ(model().events(), expected);
    EXPECT_FALSE(model().eventsFromFlags());
}

// Every kind of failed answer must lead to the same fallback, with no problem shown. Deselecting
// and reselecting between cases clears the previous fallback, as the assertion before loadEvents
// checks.
TEST_F(AlarmsTest, ADeviceWithoutTheServiceGivesTheStatusFlagFallback) {
    struct Case {
        const char* name;
        std::function<Bytes(std::uint8_t)> answer;
    };
    const std::vector<Case> cases{
        {"error", [](std::uint8_t id) { return wire::errorPDU(id, getEventInformation, 5, 5); }},
        {"reject", [](std::uint8_t id) { return wire::rejectPDU(id, 9); }},
        {"abort", [](std::uint8_t id) { return wire::abortPDU(id, 0); }},
        // A list that is opened and never closed.
        {"malformed",
         [](std::uint8_t id) {
             return wire::complexACK(id, getEventInformation, Bytes{0x0E, 0x0C, 0x00});
         }},
    };
    makeDevice();
    addInputs();
    ASSERT_TRUE(startAndSelect());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The answer function is copied into the handler, so it outlives this loop iteration.
        device().setAnswer(getEventInformation, [answer = c.answer](std::uint8_t id, const Bytes&) {
            return std::vector<Bytes>{answer(id)};
        });
        model().setSelectedDeviceID(std::nullopt);
        model().setSelectedDeviceID(deviceID());
        ASSERT_FALSE(model().eventsFromFlags());
        model().loadEvents();
        ASSERT_TRUE(eventsRead());
        EXPECT_EQ(model().events(), fallbackRows());
        EXPECT_TRUE(model().eventsFromFlags());
        EXPECT_EQ(model().problem(), std::nullopt);
    }
}

// No answer is set for the service here, and the outcome is still the fallback. Input 3 has no
// flag, so the list stays empty while eventsFromFlags is set.
TEST_F(AlarmsTest, ARejectingDeviceWithoutFlagsGivesAnEmptyFallbackList) {
    makeDevice();
    addInput(3, "Outside", 5.0F, 0x0);
    ASSERT_TRUE(startAndSelect());

    model().loadEvents();
    ASSERT_TRUE(eventsRead());
    EXPECT_TRUE(model().events().empty());
    EXPECT_TRUE(model().eventsFromFlags());
}

// A timeout is handled unlike a refused service: the earlier rows stay, and no fallback is used.
// The timeout counter rises by one, and the problem names the device, while the device itself
// stays ready.
TEST_F(AlarmsTest, ATimeoutKeepsTheListAndShowsTheProblem) {
    std::vector<EventRow> shown;
    ASSERT_NO_FATAL_FAILURE(showOneAlarmThenFallSilent(shown));
    // The count is taken after the first, answered read, so exactly one more timeout is expected.
    const std::int64_t timeouts = model().statistics().timeouts;

    model().loadEvents();
    ASSERT_TRUE(eventsRead());
    EXPECT_EQ(model().events(), shown);
    EXPECT_FALSE(model().eventsFromFlags());
    EXPECT_EQ(model().statistics().timeouts, timeouts + 1);
    EXPECT_EQ(model().problem(),
              L10n::Failure::readFailed(
                  "Boiler house", L10n::Failure::requestFailureText(RequestFailure::timeout())));
    // A failed events read must not mark the device as failed in the device list.
    const DeviceEntry* listed = entry(deviceID());
    ASSERT_NE(listed, nullptr);
    EXPECT_TRUE(listed->status.isReady());
}

// The answer is held for 300 ms, and the selection is cleared before it arrives. After 800 ms only
// one request has gone out, no rows were taken and loading is over.
TEST_F(AlarmsTest, AnAnswerForADeviceNoLongerSelectedIsDroppedAndEndsItsLoading) {
    makeDevice();
    addInputs();
    device().setAnswer(getEventInformation,
                       eventsAnswer(summary(wire::packed(analogInput, 1), 0, 0x7, {1, 2, 3})));
    device().setAnswerDelay(getEventInformation, std::chrono::milliseconds(300));
    ASSERT_TRUE(startAndSelect());

    model().loadEvents();
    model().setSelectedDeviceID(std::nullopt);
    runFor(std::chrono::milliseconds(800));
    EXPECT_EQ(device().requestsOf(getEventInformation).size(), 1U);
    EXPECT_TRUE(model().events().empty());
    EXPECT_FALSE(model().eventsFromFlags());
    // The spinner does not turn on for an answer nobody will see.
    EXPECT_FALSE(model().eventsLoading());
}

// Two reads overlap: the first device answers after 300 ms and the chiller after 900 ms. The first
// answer comes after the selection has moved, so it must not end the chiller's loading, and
// loading ends only once, with the chiller's row.
TEST_F(AlarmsTest, ADroppedAnswerLeavesTheLoadingOfALaterReadOfAnotherDevice) {
    makeDevice();
    addInputs();
    device().setAnswer(getEventInformation,
                       eventsAnswer(summary(wire::packed(analogInput, 1), 0, 0x7, {1, 2, 3})));
    device().setAnswerDelay(getEventInformation, std::chrono::milliseconds(300));
    // Both answers come long before the model gives up on them.
    ASSERT_TRUE(startAndSelect(5000));
    const auto chiller = namedDevice(3001, "Chiller");
    chiller->setProperty(wire::packed(analogInput, 7), 77, wire::applicationText("Flow"));
    chiller->setAnswer(getEventInformation,
                       eventsAnswer(summary(wire::packed(analogInput, 7), 3, 0x7, {4, 5, 6})));
    chiller->setAnswerDelay(getEventInformation, std::chrono::milliseconds(900));
    ASSERT_TRUE(discover(*chiller));
    const std::string chillerID = idOf(*chiller);

    // What the alarms list holds whenever the spinner stops.
    std::vector<std::vector<EventRow>> listsWhenLoaded;
    // Recording the list each time loading turns off shows how often it ended; a second entry
    // would mean the dropped answer also ended the chiller's loading.
    QObject::connect(&model(), &DelverModel::eventsLoadingChanged, &model(), [&] {
        if (!model().eventsLoading()) {
            listsWhenLoaded.push_back(model().events());
        }
    });
    model().loadEvents();
    model().setSelectedDeviceID(chillerID);
    model().loadEvents();
    ASSERT_TRUE(runUntil([&] { return !listsWhenLoaded.empty(); }));
    // The extra 200 ms lets any further change of the loading state arrive before the counts are
    // checked.
    runFor(std::chrono::milliseconds(200));
    // The first device was asked only once; the second loadEvents went to the chiller.
    EXPECT_EQ(device().requestsOf(getEventInformation).size(), 1U);
    const std::vector<EventRow> chillerRows{
        EventRow{objectID(analogInput, 7), "Flow", "high-limit", "#4", false}};
    ASSERT_EQ(listsWhenLoaded.size(), 1U);
    EXPECT_EQ(listsWhenLoaded.front(), chillerRows);
}

// Stop must end a pending events read at once and for good. Loading stays off after 700 ms, the
// earlier rows stay, and neither a problem nor a timeout follows.
TEST_F(AlarmsTest, AReadEndedByStopOnlyEndsItsLoading) {
    std::vector<EventRow> shown;
    ASSERT_NO_FATAL_FAILURE(showOneAlarmThenFallSilent(shown));

    // The next read gets no answer before Stop.
    model().loadEvents();
    // Waiting for the second request makes sure the read is really outstanding before Stop is
    // called.
    ASSERT_TRUE(runUntil([&] { return device().requestsOf(getEventInformation).size() == 2; }));
    ASSERT_TRUE(model().eventsLoading());
    model().stop();
    EXPECT_FALSE(model().eventsLoading());
    runFor(std::chrono::milliseconds(700));
    EXPECT_FALSE(model().eventsLoading());
    EXPECT_EQ(model().events(), shown);
    EXPECT_FALSE(model().eventsFromFlags());
    EXPECT_EQ(model().problem(), std::nullopt);
    EXPECT_EQ(model().statistics().timeouts, 0);
}

// Neither without a selected device nor after stop does loadEvents start loading or send a
// request. The 100 ms wait gives any stray request time to reach the device.
TEST_F(AlarmsTest, NothingIsAskedWithoutASelectedDeviceOrWhenStopped) {
    makeDevice();
    ASSERT_TRUE(startAndSelect());
    model().setSelectedDeviceID(std::nullopt);
    model().loadEvents();
    EXPECT_FALSE(model().eventsLoading());
    model().setSelectedDeviceID(deviceID());
    model().stop();
    model().loadEvents();
    EXPECT_FALSE(model().eventsLoading());
    runFor(std::chrono::milliseconds(100));
    EXPECT_TRUE(device().requestsOf(getEventInformation).empty());
}

}  // namespace
}  // namespace delver::test
