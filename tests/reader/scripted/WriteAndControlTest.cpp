// Writing, releasing, change-of-value subscriptions and device management: one request each,
// any acknowledgement is success, a refusal is thrown.

#include "engine/EngineRequests.h"
#include "tests/reader/scripted/ScriptedReaderTest.h"

namespace delver::test {
namespace {

// The object that the write, subscribe and typed-read tests address; in each expected request it
// is the five octets that start with context tag 0, 0C.
const ObjectID analogValue3(ObjectType::analogValue, 3);
// presentValue is given with no array index, so no [2] index is encoded, and the ReadProperty
// request expected below ends right after 19 55.
const PropertyReference presentValue{PropertyID::presentValue, std::nullopt};

// Builds a script that answers each request with a SimpleACK carrying that request's invoke id and
// service choice, so that the reply answers the request that was just sent.
ScriptedDevice::Script acknowledgeSimply() {
    return [](const ReceivedAPDU& r) {
        return std::vector<Bytes>{wire::simpleACK(r.invokeID, r.service)};
    };
}

// Compares the WriteProperty service data octet for octet: for a value with and without a
// priority, and for releases, where an application null is written at a given priority.
TEST_F(ScriptedReaderTest, WritesWithAndWithoutPriorityAndReleases) {
    struct Case {
        const char* name;
        std::vector<BACnetValue> values;
        std::optional<std::uint8_t> priority;
        // Only the service data after the four APDU header octets, since parseAPDU strips the
        // BVLC, NPDU and header before storing data.
        Bytes expected;
    };
    // The priority takes one octet under tag 4, so 8 becomes 49 08 and 16 becomes 49 10.
    const std::vector<Case> cases{
        // [0] analog-value 3, [1] present-value, opening [3], real 21.5, closing [3], [4] 8.
        {"priority 8",
         {BACnetValue::real(21.5f)},
         8,
         hex("0C 00 80 00 03  19 55  3E 44 41 AC 00 00 3F  49 08")},
        // The same without [4]: the device's default priority.
        {"no priority",
         {BACnetValue::real(21.5f)},
         std::nullopt,
         hex("0C 00 80 00 03  19 55  3E 44 41 AC 00 00 3F")},
        // Release: application null at priority 8.
        {"release", {BACnetValue::null()}, 8, hex("0C 00 80 00 03  19 55  3E 00 3F  49 08")},
        {"release at 16", {BACnetValue::null()}, 16, hex("0C 00 80 00 03  19 55  3E 00 3F  49 10")},
    };
    // The script is set once and one reader is used for all cases, so requests pile up on the
    // fixture's device; each case checks only back(), the request it has just caused.
    device.setScript(acknowledgeSimply());
    auto reader = readerWith(1476);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // run returns only after the write's SimpleACK arrives, and the device sends that only
        // after receiving the request, so the request is already in requests() when it is read.
        harness.run(reader->writeProperty(analogValue3, presentValue, c.values, c.priority));
        const auto request = device.requests().back();
        EXPECT_EQ(request.service, ScriptedDevice::writeProperty);
        EXPECT_EQ(request.data, c.expected);
    }
    // Exactly one request per case: a write that got its acknowledgement is not sent again.
    EXPECT_EQ(device.requests().size(), cases.size());
}

// Four confirmed services (write, communication control, reinitialize, subscribe) must each end
// alike for the same answer: any ACK gives no failure, and an Error, Reject or silence gives the
// matching RequestFailure.
TEST_F(ScriptedReaderTest, AnyAcknowledgementIsSuccessAndRefusalsAreThrown) {
    struct Case {
        const char* name;
        ScriptedDevice::Script script;
        // nullopt where the operation must succeed.
        std::optional<RequestFailure> expected;
    };
    const std::vector<Case> cases{
        {"simple-ACK", acknowledgeSimply(), std::nullopt},
        {"complex-ACK with data",
         [](const ReceivedAPDU& r) {
             // A ComplexACK with one octet of data still counts as success; failureOf ignores
             // whatever value the operation returns.
             return std::vector<Bytes>{wire::complexACK(r.invokeID, r.service, hex("0C"))};
         },
         std::nullopt},
        {"write-access-denied",
         [](const ReceivedAPDU& r) {
             return std::vector<Bytes>{wire::errorPDU(r.invokeID, r.service, 2, 40)};
         },
         RequestFailure::error(2, 40)},
        {"password-failure",
         [](const ReceivedAPDU& r) {
             // Error class 4 with code 26 is expected as passwordFailure() and not as error(4,
             // 26), so this pair is mapped on its own.
             return std::vector<Bytes>{wire::errorPDU(r.invokeID, r.service, 4, 26)};
         },
         RequestFailure::passwordFailure()},
        {"reject",
         [](const ReceivedAPDU& r) { return std::vector<Bytes>{wire::rejectPDU(r.invokeID, 4)}; },
         RequestFailure::reject(4)},
        {"silence", [](const ReceivedAPDU&) { return std::vector<Bytes>{}; },
         RequestFailure::timeout()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh device for each case, so its request count starts at zero and the case's script
        // answers only the four requests made below.
        ScriptedDevice fresh;
        fresh.setScript(c.script);
        // The reader comes from the harness directly, addressed at the fresh device's endpoint,
        // and not through readerWith on the fixture's device.
        auto reader = harness.reader(fresh.discovered(deviceInstance, 1476));
        // In the "silence" case each of the four calls fails only after the harness's reply
        // timeout runs out, so this case takes four timeouts in a row.
        EXPECT_EQ(harness.failureOf(reader->writeProperty(analogValue3, presentValue,
                                                          {BACnetValue::real(1)}, std::nullopt)),
                  c.expected);
        const DeviceCommunicationControl enable{DeviceCommunicationControl::Mode::enable,
                                                std::nullopt, std::nullopt};
        EXPECT_EQ(harness.failureOf(reader->deviceCommunicationControl(enable)), c.expected);
        const ReinitializeDevice warmstart{ReinitializeDevice::State::warmstart, std::nullopt};
        EXPECT_EQ(harness.failureOf(reader->reinitializeDevice(warmstart)), c.expected);
        // Process 1 and a lifetime of 300 seconds; only how the call ends is checked here, not its
        // encoding.
        EXPECT_EQ(harness.failureOf(reader->subscribeCOV(analogValue3, 1, 300)), c.expected);
        // One request each, never resent by the reader (the engine has no retries here).
        EXPECT_EQ(fresh.requests().size(), 4u);
    }
}

// Checks the encodings of DeviceCommunicationControl and ReinitializeDevice with and without their
// optional duration and password.
TEST_F(ScriptedReaderTest, DeviceControlWithAndWithoutPassword) {
    device.setScript(acknowledgeSimply());
    auto reader = readerWith(1476);
    using Mode = DeviceCommunicationControl::Mode;
    using State = ReinitializeDevice::State;

    // Disable with a duration and the password "abc"; the password goes out as one character-set
    // octet followed by the three characters.
    const DeviceCommunicationControl disable{Mode::disable, 5, "abc"};
    const DeviceCommunicationControl enable{Mode::enable, std::nullopt, std::nullopt};
    const ReinitializeDevice warmstart{State::warmstart, std::nullopt};
    const ReinitializeDevice coldstart{State::coldstart, "abc"};
    // Each call is awaited to its ACK before the next starts, so requests() holds the four
    // requests in this order.
    harness.run(reader->deviceCommunicationControl(disable));
    harness.run(reader->deviceCommunicationControl(enable));
    harness.run(reader->reinitializeDevice(warmstart));
    harness.run(reader->reinitializeDevice(coldstart));

    const auto requests = device.requests();
    // ASSERT rather than EXPECT, because the indexing below would read past the end of a shorter
    // vector.
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].service, ScriptedDevice::deviceCommunicationControl);
    // [0] 5 minutes, [1] disable, [2] character set UTF-8 and "abc".
    EXPECT_EQ(requests[0].data, hex("09 05  19 01  2C 00 61 62 63"));
    // [1] enable only.
    EXPECT_EQ(requests[1].data, hex("19 00"));
    EXPECT_EQ(requests[2].service, ScriptedDevice::reinitializeDevice);
    // [0] warmstart.
    EXPECT_EQ(requests[2].data, hex("09 01"));
    // [0] coldstart, [1] UTF-8 "abc".
    EXPECT_EQ(requests[3].data, hex("09 00  1C 00 61 62 63"));
}

// A lifetime subscribes; nullopt cancels. Both are answered with a SimpleACK.
TEST_F(ScriptedReaderTest, SubscribesForUnconfirmedNotificationsOrCancels) {
    device.setScript(acknowledgeSimply());
    auto reader = readerWith(1476);
    const ObjectID analogValue5(ObjectType::analogValue, 5);
    // 300 needs two octets, 01 2C, so tag 3 carries length 2: 3 << 4 | 0x08 | 2 gives 3A.
    harness.run(reader->subscribeCOV(analogValue5, 1, 300));
    harness.run(reader->subscribeCOV(analogValue5, 1, std::nullopt));
    // requestsFor keeps only the SubscribeCOV service choice, so the count covers just these two
    // calls.
    const auto requests = device.requestsFor(ScriptedDevice::subscribeCOV);
    ASSERT_EQ(requests.size(), 2u);
    // [0] process 1, [1] analog-value 5, [2] unconfirmed (0), [3] 300 s.
    EXPECT_EQ(requests[0].data, hex("09 01  1C 00 80 00 05  29 00  3A 01 2C"));
    // The cancellation: process and object only.
    EXPECT_EQ(requests[1].data, hex("09 01  1C 00 80 00 05"));
}

// Calls EngineRequests::readProperty directly, without a DeviceReader: the result is only the
// decoded values, the object and property in the ACK are not checked against the request, an ACK
// without data or without its closing tag is malformed, and an abort passes on its reason.
TEST_F(ScriptedReaderTest, TypedReadPropertyGivesOnlyTheValues) {
    struct Case {
        const char* name;
        ScriptedDevice::Script script;
        // Each case sets values or failure; the loop tests values when they are set and failure
        // otherwise.
        std::optional<std::vector<BACnetValue>> values;
        std::optional<RequestFailure> failure;
    };
    const std::vector<Case> cases{
        // The device names another object and property: accepted, only the values count.
        {"other object named",
         [](const ReceivedAPDU& r) {
             return std::vector<Bytes>{wire::complexACK(
                 r.invokeID, r.service, hex("0C 00 00 00 09  19 1C  3E 44 41 AC 00 00 3F"))};
         },
         std::vector<BACnetValue>{BACnetValue::real(21.5f)}, std::nullopt},
        {"simple-ACK", acknowledgeSimply(), std::nullopt, RequestFailure::malformed()},
        {"without the closing tag",
         [](const ReceivedAPDU& r) {
             return std::vector<Bytes>{wire::complexACK(
                 r.invokeID, r.service, hex("0C 00 80 00 03  19 55  3E 44 41 AC 00 00"))};
         },
         std::nullopt, RequestFailure::malformed()},
        {"abort",
         [](const ReceivedAPDU& r) { return std::vector<Bytes>{wire::abortPDU(r.invokeID, 4)}; },
         std::nullopt, RequestFailure::abort(4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDevice fresh;
        fresh.setScript(c.script);
        // Only the address is needed; no reader is made for this device.
        const auto address = fresh.discovered(deviceInstance, 1476).address;
        // The awaitable does not start until run or failureOf spawns it, so the request goes out
        // inside the branch below.
        auto read =
            EngineRequests::readProperty(harness.engine(), analogValue3, presentValue, address);
        if (c.values) {
            EXPECT_EQ(harness.run(std::move(read)), *c.values);
        } else {
            EXPECT_EQ(harness.failureOf(std::move(read)), c.failure);
        }
        // [0] analog-value 3, [1] present-value.
        EXPECT_EQ(fresh.requests().at(0).data, hex("0C 00 80 00 03  19 55"));
    }
}

// Calls readPropertyMultiple directly; the object in the answer is kept as decoded, even when it
// differs from the one asked for.
TEST_F(ScriptedReaderTest, TypedReadPropertyMultipleGivesTheAnswerAsDecoded) {
    device.setScript([](const ReceivedAPDU& r) {
        // An object that was not asked for comes back too.
        const Bytes data =
            wire::accessResult(wire::packed(0, 9), wire::resultValue(85, hex("21 07")));
        // 21 07 is application tag 2 with length 1 holding 7, which the check below expects as
        // unsignedInteger(7).
        return std::vector<Bytes>{wire::complexACK(r.invokeID, r.service, data)};
    });
    const auto results = harness.run(EngineRequests::readPropertyMultiple(
        harness.engine(), specsOf(1, {85}), device.discovered(deviceInstance, 1476).address));
    ASSERT_EQ(results.size(), 1u);
    // packed(0, 9) comes back as this ObjectID, taken from the answer and not from the request.
    EXPECT_EQ(results[0].object, ObjectID(ObjectType::analogInput, 9));
    EXPECT_EQ(*results[0].results.at(0).values(),
              std::vector<BACnetValue>{BACnetValue::unsignedInteger(7)});
}

// Cancels the task from inside the script, while the device holds the request; the write must
// still end with its acknowledgement.
TEST_F(ScriptedReaderTest, ACancelledWriteRunsToItsAnswer) {
    // The write is with the device when the task is cancelled: it is not withdrawn, and its
    // acknowledgement is the outcome.
    std::promise<ReaderTask> started;
    // The script needs the task handle, which exists only after startReaderTask returns. The
    // shared future lets the script, on the device's thread, block in task.get() until set_value
    // below.
    auto task = started.get_future().share();
    auto reader = readerWith(1476);
    // The reader's executor is captured so that cancelAndWait can be given it from the device's
    // thread.
    device.setScript([task, strand = reader->executor()](const ReceivedAPDU& r) {
        // This runs before the SimpleACK is returned, so the cancellation reaches the task while
        // its request is still outstanding.
        cancelAndWait(task.get(), strand);
        return std::vector<Bytes>{wire::simpleACK(r.invokeID, r.service)};
    });
    OutcomeCatcher<void> catcher;
    // The request may reach the device before set_value runs; the script then waits in task.get()
    // until the task exists.
    started.set_value(startReaderTask(
        *reader, reader->writeProperty(analogValue3, presentValue, {BACnetValue::real(21.5f)}, 8),
        harness.callbacks(), catcher.callback()));
    const auto outcome = catcher.wait();
    EXPECT_FALSE(outcome.wasCancelled());
    // A non-null value is the acknowledged write's result, not a cancellation.
    EXPECT_NE(outcome.value(), nullptr);
    // One write only: the cancelled request was neither withdrawn nor sent again.
    EXPECT_EQ(device.requestsFor(ScriptedDevice::writeProperty).size(), 1u);
}

}  // namespace
}  // namespace delver::test
