// The object list: whole, or by its length and elements in chunks of 50 with progress.

#include "tests/reader/scripted/ScriptedReaderTest.h"

namespace delver::test {
namespace {

using Progress = std::vector<std::pair<int, int>>;

// A device whose object list is too long for one answer: length `length`, element i being
// analog-input i; elements in `failing` are refused (class property, invalid-array-index).
ScriptedDevice::Script listByElements(std::uint32_t length,
                                      std::vector<std::uint32_t> failing = {}) {
    // Reading the whole list is always aborted, which forces the reader onto the element path. Any
    // ReadProperty that carries an index gets `length`. Each ReadPropertyMultiple reference gets
    // analog-input of its own index, unless that index is in `failing`.
    return [length, failing](const ReceivedAPDU& request) {
        if (request.service == ScriptedDevice::readProperty) {
            const auto property = requestedProperty(request.data);
            if (!property.index) {
                return std::vector<Bytes>{wire::abortPDU(request.invokeID, 4)};
            }
            return std::vector<Bytes>{wire::complexACK(
                request.invokeID, request.service,
                wire::readPropertyAck(deviceObject, 76, 0, wire::applicationUnsigned(length)))};
        }
        return std::vector<Bytes>{multipleAnswer(request, [&failing](const RequestedProperty& p) {
            // Every reference the reader sends on this path must carry an index, because it is
            // dereferenced here without a check.
            if (std::find(failing.begin(), failing.end(), *p.index) != failing.end()) {
                return wire::resultError(76, *p.index, 2, 42);
            }
            return wire::resultValue(76, *p.index,
                                     wire::applicationObject(wire::packed(0, *p.index)));
        })};
    };
}

TEST_F(ScriptedReaderTest, ReadsAWholeObjectListInOneRequest) {
    device.setScript([](const ReceivedAPDU& request) {
        // Device 1234, analog-input 1, an unsigned 5 (not an identifier), analog-value 2.
        const Bytes list = hex("C4 02 00 04 D2  C4 00 00 00 01  21 05  C4 00 80 00 02");
        return std::vector<Bytes>{wire::complexACK(request.invokeID, request.service,
                                                   wire::readPropertyAck(deviceObject, 76, list))};
    });
    auto reader = readerWith(1476);
    Progress progress;
    const DeviceReader::Progress record = [&progress](int done, int total) {
        progress.push_back({done, total});
    };
    const auto objects = harness.run(reader->readObjectList(record));
    const std::vector<ObjectID> expected{ObjectID(ObjectType::device, 1234),
                                         ObjectID(ObjectType::analogInput, 1),
                                         ObjectID(ObjectType::analogValue, 2)};
    EXPECT_EQ(objects, expected);
    const auto requests = device.requests();
    ASSERT_EQ(requests.size(), 1u);
    // ReadProperty: [0] device 1234, [1] object-list (76).
    EXPECT_EQ(requests[0].service, ScriptedDevice::readProperty);
    EXPECT_EQ(requests[0].data, hex("0C 02 00 04 D2  19 4C"));
    // When the list arrives whole, progress is never reported.
    EXPECT_TRUE(progress.empty());
}

TEST_F(ScriptedReaderTest, ReadsALongObjectListElementByElement) {
    // A length of 120 with element 77 refused.
    device.setScript(listByElements(120, {77}));
    auto reader = readerWith(1476);  // batches of 30
    Progress progress;
    const DeviceReader::Progress record = [&progress](int done, int total) {
        progress.push_back({done, total});
    };
    const auto objects = harness.run(reader->readObjectList(record));

    // Progress is reported once per chunk of 50, and the last, shorter chunk reports the total.
    EXPECT_EQ(progress, (Progress{{50, 120}, {100, 120}, {120, 120}}));
    // Element 77 was refused and is left out.
    ASSERT_EQ(objects.size(), 119u);
    EXPECT_EQ(objects[0], ObjectID(ObjectType::analogInput, 1));
    // Index 76 holds element 78 because the refused element 77 leaves no gap.
    EXPECT_EQ(objects[76], ObjectID(ObjectType::analogInput, 78));
    EXPECT_EQ(objects[118], ObjectID(ObjectType::analogInput, 120));

    const auto singles = device.requestsFor(ScriptedDevice::readProperty);
    // There are two ReadProperty requests: the whole-list read, which is aborted, and the read of
    // the length.
    ASSERT_EQ(singles.size(), 2u);
    // The length: object-list at index 0, [2] 0.
    EXPECT_EQ(singles[1].data, hex("0C 02 00 04 D2  19 4C  29 00"));
    // Chunks 1-50, 51-100, 101-120, each cut into batches of 30.
    EXPECT_EQ(multipleSizes(device), (std::vector<std::size_t>{30, 20, 30, 20, 20}));
    const auto chunk3 =
        requestedProperties(device.requestsFor(ScriptedDevice::readPropertyMultiple)[4].data);
    EXPECT_EQ(chunk3.front().index, 101u);
    EXPECT_EQ(chunk3.back().index, 120u);
    // First references of the first chunk: [0] device 1234, opening [1], [0] 76 [1] 1, [0] 76
    // [1] 2.
    const auto first = device.requestsFor(ScriptedDevice::readPropertyMultiple)[0].data;
    EXPECT_EQ(Bytes(first.begin(), first.begin() + 14),
              hex("0C 02 00 04 D2  1E  09 4C 19 01  09 4C 19 02"));
}

TEST_F(ScriptedReaderTest, ObjectListLengthLimits) {
    struct Case {
        std::uint32_t length;
        bool fails;
        std::size_t objects;
        std::size_t progressCalls;
    };
    // Length 0 gives no objects and no progress. Length 100,000 is read in 2000 chunks of 50, one
    // progress call each. Length 100,001 is refused as malformed before any element is asked for.
    for (const auto& c : std::vector<Case>{
             {0, false, 0, 0}, {100'000, false, 100'000, 2000}, {100'001, true, 0, 0}}) {
        SCOPED_TRACE(c.length);
        ScriptedDevice fresh;
        fresh.setScript(listByElements(c.length));
        auto reader = harness.reader(fresh.discovered(deviceInstance, 1476));
        std::size_t calls = 0;
        const DeviceReader::Progress count = [&calls](int, int) { ++calls; };
        if (c.fails) {
            EXPECT_EQ(harness.failureOf(reader->readObjectList(count)),
                      RequestFailure::malformed());
            EXPECT_TRUE(fresh.requestsFor(ScriptedDevice::readPropertyMultiple).empty());
        } else {
            const auto objects = harness.run(reader->readObjectList(count));
            EXPECT_EQ(objects.size(), c.objects);
        }
        EXPECT_EQ(calls, c.progressCalls);
    }
}

TEST_F(ScriptedReaderTest, AnObjectListLengthMustBeAnUnsigned) {
    // The length value is, in turn, empty or one of two values the test treats as not an unsigned.
    // Each must make the call fail as malformed.
    for (const Bytes& answer : {Bytes{}, hex("91 05"), hex("44 42 F0 00 00")}) {
        ScriptedDevice fresh;
        fresh.setScript([answer](const ReceivedAPDU& request) {
            // The whole-list read is rejected for buffer-overflow, which sends the reader on to
            // ask for the length.
            if (!requestedProperty(request.data).index) {
                return std::vector<Bytes>{wire::rejectPDU(request.invokeID, 1)};  // buffer-overflow
            }
            return std::vector<Bytes>{
                wire::complexACK(request.invokeID, request.service,
                                 wire::readPropertyAck(deviceObject, 76, 0, answer))};
        });
        auto reader = harness.reader(fresh.discovered(deviceInstance, 1476));
        EXPECT_EQ(harness.failureOf(reader->readObjectList()), RequestFailure::malformed());
    }
}

TEST_F(ScriptedReaderTest, OtherFailuresOfTheWholeListAreThrown) {
    struct Case {
        const char* name;
        std::function<std::vector<Bytes>(const ReceivedAPDU&)> answer;
        RequestFailure expected;
    };
    // None of these three answers to the whole-list read leads to the element path. Each is thrown
    // as the call's failure after that single request.
    const std::vector<Case> cases{
        {"silence", [](const ReceivedAPDU&) { return std::vector<Bytes>{}; },
         RequestFailure::timeout()},
        {"reject unrecognized-service",
         [](const ReceivedAPDU& r) { return std::vector<Bytes>{wire::rejectPDU(r.invokeID, 9)}; },
         RequestFailure::reject(9)},
        {"error property, unknown-property",
         [](const ReceivedAPDU& r) {
             return std::vector<Bytes>{wire::errorPDU(r.invokeID, r.service, 2, 32)};
         },
         RequestFailure::error(2, 32)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDevice fresh;
        fresh.setScript(c.answer);
        auto reader = harness.reader(fresh.discovered(deviceInstance, 1476));
        EXPECT_EQ(harness.failureOf(reader->readObjectList()), c.expected);
        EXPECT_EQ(fresh.requests().size(), 1u);  // no try at the elements
    }
}

TEST_F(ScriptedReaderTest, CancellationStopsTheObjectListBetweenChunks) {
    std::promise<ReaderTask> started;
    auto task = started.get_future().share();
    auto multiples = std::make_shared<std::atomic<int>>(0);
    // A list of 200 elements: its first chunk of 50 goes as batches of 30 and 20.
    const auto script = listByElements(200);
    auto reader = readerWith(1476);
    device.setScript(
        [task, multiples, script, strand = reader->executor()](const ReceivedAPDU& request) {
            // The counter counts only ReadPropertyMultiple requests, so the cancel happens during
            // the first chunk's second batch.
            if (request.service == ScriptedDevice::readPropertyMultiple && ++*multiples == 2) {
                cancelAndWait(task.get(), strand);  // during the second batch of the first chunk
            }
            return script(request);
        });
    OutcomeCatcher<std::vector<ObjectID>> catcher;
    auto progress = std::make_shared<std::vector<int>>();
    const DeviceReader::Progress record = [progress](int done, int) { progress->push_back(done); };
    started.set_value(startReaderTask(*reader, reader->readObjectList(record), harness.callbacks(),
                                      catcher.callback()));
    EXPECT_TRUE(catcher.wait().wasCancelled());
    // The request already out was answered; nothing after it was sent.
    EXPECT_EQ(multipleSizes(device), (std::vector<std::size_t>{30, 20}));
    // That batch's answer completes the first chunk, so its progress of 50 is still reported
    // before the cancel takes effect.
    EXPECT_EQ(*progress, std::vector<int>{50});
}

}  // namespace
}  // namespace delver::test
