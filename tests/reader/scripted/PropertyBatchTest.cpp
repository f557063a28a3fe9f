// Batched reading: batch sizes, every fallback down to single reads, refusals per property,
// cancellation between batches.

#include "tests/reader/scripted/ScriptedReaderTest.h"

namespace delver::test {
namespace {

TEST_F(ScriptedReaderTest, SendsTheBatchAsOneReadPropertyMultiple) {
    device.setScript([](const ReceivedAPDU& request) {
        // `echoResult` answers each reference with an unsigned equal to its property number, as
        // the status-flags check below shows.
        return std::vector<Bytes>{multipleAnswer(request, echoResult)};
    });
    auto reader = readerWith(1476);
    const auto results = harness.run(reader->readPropertyMultiple(specsOf(1, {85, 111})));

    const auto requests = device.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].service, ScriptedDevice::readPropertyMultiple);
    // [0] analog-input 1, opening [1], [0] present-value (85), [0] status-flags (111), closing [1].
    EXPECT_EQ(requests[0].data, hex("0C 00 00 00 01  1E  09 55  09 6F  1F"));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].object, ObjectID(ObjectType::analogInput, 1));
    ASSERT_EQ(results[0].results.size(), 2u);
    EXPECT_EQ(results[0].results[1].reference.property, PropertyID::statusFlags);
    EXPECT_EQ(*results[0].results[1].values(),
              std::vector<BACnetValue>{BACnetValue::unsignedInteger(111)});
}

// Cases with 45 references: at 800 the batch is 20, giving 20, 20, 5. At 1476 it is 30, giving 30,
// 15. At 100 it is 4, giving eleven 4s and a final 1.
TEST_F(ScriptedReaderTest, CutsReferencesIntoBatchesFromTheMaximumAPDU) {
    device.setScript([](const ReceivedAPDU& request) {
        return std::vector<Bytes>{multipleAnswer(request, echoResult)};
    });
    struct Case {
        std::uint32_t maxAPDU;
        std::vector<std::size_t> sizes;
    };
    // 15 objects with 3 properties: 45 references.
    for (const auto& c : std::vector<Case>{{800, {20, 20, 5}},  // batch 20
                                           {1476, {30, 15}},    // batch 30
                                           {100, std::vector<std::size_t>(11, 4)}}) {
        // Each case has its own device, so the sizes recorded belong to that case's maximum APDU
        // alone.
        ScriptedDevice fresh;
        fresh.setScript([](const ReceivedAPDU& request) {
            return std::vector<Bytes>{multipleAnswer(request, echoResult)};
        });
        auto reader = harness.reader(fresh.discovered(deviceInstance, c.maxAPDU));
        const auto results = harness.run(reader->readPropertyMultiple(specsOf(15, {77, 85, 117})));
        auto expected = c.sizes;
        if (c.maxAPDU == 100) {
            // The trailing batch of 1 is added here because the `(11, 4)` constructor can only
            // repeat a single size.
            expected.push_back(1);  // 11 × 4 + 1
        }
        EXPECT_EQ(multipleSizes(fresh), expected) << c.maxAPDU;
        // A batch boundary inside an object's references is not seen in the result.
        ASSERT_EQ(results.size(), 15u);
        for (std::size_t i = 0; i < results.size(); ++i) {
            // At batch 20 the first batch ends after two of object 7's three references. The test
            // checks that object 7 still comes back as one entry with all three results.
            EXPECT_EQ(results[i].object.instance(), i + 1);
            ASSERT_EQ(results[i].results.size(), 3u);
            EXPECT_EQ(results[i].results[2].reference.property, PropertyID::units);
        }
    }
}

TEST_F(ScriptedReaderTest, EmptySpecsSendNothing) {
    auto reader = readerWith(1476);
    EXPECT_TRUE(harness.run(reader->readPropertyMultiple({})).empty());
    // Neither an empty list of objects nor objects with no properties sends anything to the
    // device.
    EXPECT_TRUE(harness.run(reader->readPropertyMultiple(specsOf(3, {}))).empty());
    EXPECT_TRUE(device.requests().empty());
}

TEST_F(ScriptedReaderTest, ResultsAreGroupedPerObjectInFirstOccurrenceOrder) {
    device.setScript([](const ReceivedAPDU& request) {
        return std::vector<Bytes>{multipleAnswer(request, echoResult)};
    });
    auto reader = readerWith(1476);
    const ObjectID a(ObjectType::analogInput, 1);
    const ObjectID b(ObjectType::binaryValue, 2);
    const PropertyReference p1{PropertyID::presentValue, std::nullopt};
    const PropertyReference p2{PropertyID::statusFlags, std::nullopt};
    const PropertyReference p3{PropertyID::units, std::nullopt};
    // Object A appears twice, with B between them.
    const auto results =
        harness.run(reader->readPropertyMultiple({{a, {p1}}, {b, {p2}}, {a, {p3}}}));
    // The request keeps three accesses: (A: p1), (B: p2), (A: p3).
    EXPECT_EQ(
        device.requests().at(0).data,
        hex("0C 00 00 00 01 1E 09 55 1F  0C 01 40 00 02 1E 09 6F 1F  0C 00 00 00 01 1E 09 75 1F"));
    // A's two accesses are merged into one result, ahead of B, because A occurs first.
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].object, a);
    ASSERT_EQ(results[0].results.size(), 2u);
    EXPECT_EQ(results[0].results[0].reference, p1);
    EXPECT_EQ(results[0].results[1].reference, p3);
    EXPECT_EQ(results[1].object, b);
    EXPECT_EQ(results[1].results.at(0).reference, p2);
}

// How a device turns down every ReadPropertyMultiple, and what the reader does about it.
struct Refusal {
    const char* name;
    std::function<Bytes(const ReceivedAPDU&)> answer;
    // These are the sizes of every ReadPropertyMultiple sent in order, refused ones included.
    std::vector<std::size_t> multipleSizes;  // references per ReadPropertyMultiple sent
    // Whether the reader still uses ReadPropertyMultiple after the refusals.
    bool multipleAfterwards;
};

std::vector<Refusal> refusals() {
    using R = const ReceivedAPDU&;
    // For 25 references at batch 20, each refusal of these kinds halves the batch: 20, 10, 5, 2,
    // 1. Once even 1 is refused, all 25 references are read singly and ReadPropertyMultiple is
    // given up.
    const std::vector<std::size_t> halving{20, 10, 5, 2, 1};
    return {
        {"reject buffer-overflow", [](R r) { return wire::rejectPDU(r.invokeID, 1); }, halving,
         false},
        {"abort buffer-overflow", [](R r) { return wire::abortPDU(r.invokeID, 1); }, halving,
         false},
        {"abort segmentation-not-supported", [](R r) { return wire::abortPDU(r.invokeID, 4); },
         halving, false},
        {"reject unrecognized-service",
         [](R r) { return wire::rejectPDU(r.invokeID, 9); },
         {20},
         false},
        {"error services, service-request-denied",
         [](R r) { return wire::errorPDU(r.invokeID, r.service, 5, 29); },
         {20},
         false},
        {"error services, optional-functionality-not-supported",
         [](R r) { return wire::errorPDU(r.invokeID, r.service, 5, 45); },
         {20},
         false},
        // Refusals of one batch: that batch goes singly, the next is tried whole again.
        {"error object, unknown-object",
         [](R r) { return wire::errorPDU(r.invokeID, r.service, 1, 31); },
         {20, 5},
         true},
        {"reject inconsistent-parameters",
         [](R r) { return wire::rejectPDU(r.invokeID, 2); },
         {20, 5},
         true},
        {"abort other", [](R r) { return wire::abortPDU(r.invokeID, 0); }, {20, 5}, true},
        {"simple-ACK instead of data",
         [](R r) { return wire::simpleACK(r.invokeID, r.service); },
         {20, 5},
         true},
        {"data that does not decode",
         [](R r) { return wire::complexACK(r.invokeID, r.service, hex("0C 00 00")); },
         {20, 5},
         true},
    };
}

TEST_F(ScriptedReaderTest, FallsBackToSingleReadsAsTheDeviceRefuses) {
    for (const auto& refusal : refusals()) {
        SCOPED_TRACE(refusal.name);
        ScriptedDevice fresh;
        fresh.setScript([&refusal](const ReceivedAPDU& request) {
            if (request.service == ScriptedDevice::readPropertyMultiple) {
                return std::vector<Bytes>{refusal.answer(request)};
            }
            return std::vector<Bytes>{singleAnswer(request)};
        });
        // Maximum APDU 800: batches of 20. 25 references.
        auto reader = harness.reader(fresh.discovered(deviceInstance, 800));
        const auto results =
            harness.run(reader->readPropertyMultiple(specsOf(5, {77, 85, 111, 117, 28})));

        EXPECT_EQ(multipleSizes(fresh), refusal.multipleSizes);
        // Whatever the refusal, every one of the 25 references ends up read by ReadProperty.
        EXPECT_EQ(fresh.requestsFor(ScriptedDevice::readProperty).size(), 25u);
        ASSERT_EQ(results.size(), 5u);
        for (const auto& object : results) {
            ASSERT_EQ(object.results.size(), 5u);
            for (const auto& result : object.results) {
                ASSERT_NE(result.values(), nullptr);
                // `singleAnswer` also answers with the property number as an unsigned, so each
                // result can be checked against its own reference.
                EXPECT_EQ(*result.values(), std::vector<BACnetValue>{BACnetValue::unsignedInteger(
                                                result.reference.property.rawValue())});
            }
        }
        EXPECT_EQ(harness.run(reader->usesReadPropertyMultiple()), refusal.multipleAfterwards);

        // What the reader learnt holds for its next call.
        const auto before = fresh.requestsFor(ScriptedDevice::readPropertyMultiple).size();
        harness.run(reader->readPropertyMultiple(specsOf(1, {85, 111})));
        const auto after = fresh.requestsFor(ScriptedDevice::readPropertyMultiple).size();
        // The next call sends one ReadPropertyMultiple only if the reader still uses the service.
        // Otherwise it sends none.
        EXPECT_EQ(after - before, refusal.multipleAfterwards ? 1u : 0u);
    }
}

TEST_F(ScriptedReaderTest, AHalvedBatchIsKeptForTheReadersLife) {
    // Answers of more than 8 references are too long.
    device.setScript([](const ReceivedAPDU& request) {
        // This device refuses any request with more than 8 references, whatever the batch.
        if (requestedProperties(request.data).size() > 8) {
            return std::vector<Bytes>{wire::abortPDU(request.invokeID, 4)};
        }
        return std::vector<Bytes>{multipleAnswer(request, echoResult)};
    });
    auto reader = readerWith(1476);  // batch 30
    harness.run(reader->readPropertyMultiple(specsOf(10, {85, 111})));
    // 20 (all there are) and 15 are refused; 7 fits: the 20 references go as 7, 7, 6.
    EXPECT_EQ(multipleSizes(device), (std::vector<std::size_t>{20, 15, 7, 7, 6}));
    // The batch of 7 outlives the call and stays in use.
    EXPECT_EQ(harness.run(reader->batch()), 7);
    EXPECT_TRUE(harness.run(reader->usesReadPropertyMultiple()));
}

TEST_F(ScriptedReaderTest, APropertyRefusedInASingleReadBecomesAFailedResult) {
    device.setScript([](const ReceivedAPDU& request) {
        if (request.service == ScriptedDevice::readPropertyMultiple) {
            // The whole batch: class object, unknown-object.
            return std::vector<Bytes>{wire::errorPDU(request.invokeID, request.service, 1, 31)};
        }
        // Each single read is refused in its own way, and each refusal is recorded against its own
        // property only.
        switch (requestedProperty(request.data).property) {
            case 28:  // description: class property, unknown-property
                return std::vector<Bytes>{wire::errorPDU(request.invokeID, request.service, 2, 32)};
            case 117:  // units: reject, inconsistent-parameters
                return std::vector<Bytes>{wire::rejectPDU(request.invokeID, 2)};
            case 111:  // status-flags: a Simple-ACK where the value should be
                return std::vector<Bytes>{wire::simpleACK(request.invokeID, request.service)};
            default:
                return std::vector<Bytes>{singleAnswer(request)};
        }
    });
    auto reader = readerWith(1476);
    const auto results = harness.run(reader->readPropertyMultiple(specsOf(1, {77, 28, 117, 111})));
    ASSERT_EQ(results.size(), 1u);
    const auto& r = results[0].results;
    ASSERT_EQ(r.size(), 4u);
    ASSERT_NE(r[0].values(), nullptr);
    EXPECT_EQ(r[1].outcome, PropertyResult::Outcome::failure(RequestFailure::error(2, 32)));
    EXPECT_EQ(r[2].outcome, PropertyResult::Outcome::failure(RequestFailure::reject(2)));
    // A Simple-ACK where a value was expected is recorded as malformed.
    EXPECT_EQ(r[3].outcome, PropertyResult::Outcome::failure(RequestFailure::malformed()));
    // Failures of single reads do not make the reader give up ReadPropertyMultiple.
    EXPECT_TRUE(harness.run(reader->usesReadPropertyMultiple()));
}

// A single read whose answer the engine itself refuses as malformed (a segmented answer beyond
// its 4,000,000-byte limit) is that property's failure, like any other refusal, and not an
// error of the whole call.
TEST_F(ScriptedReaderTest, AnOversizedSingleAnswerBecomesAFailedResult) {
    struct Stream {
        std::mutex mutex;
        std::uint8_t invokeID = 0;
        // Counts segments of the present-value answer, so the test can check that more than
        // 4,000,000 octets went out.
        std::uint32_t sent = 0;  // segments sent so far
    };
    auto stream = std::make_shared<Stream>();
    constexpr std::uint8_t window = 32;
    const Bytes filler(1400, 0x00);
    // Every segment says more follows, so the answer never ends, and the engine's size limit must
    // stop it.
    auto segment = [stream, filler](std::uint32_t number) {
        return wire::segmentOfComplexACK(stream->invokeID, static_cast<std::uint8_t>(number),
                                         window, true, ScriptedDevice::readProperty, filler);
    };
    device.setScript([stream, segment](const ReceivedAPDU& apdu) {
        std::lock_guard lock(stream->mutex);
        std::vector<Bytes> answer;
        if (apdu.kind == ReceivedAPDU::Kind::request &&
            apdu.service == ScriptedDevice::readPropertyMultiple) {
            // Rejecting ReadPropertyMultiple as unrecognized sends all three references as single
            // reads.
            answer.push_back(wire::rejectPDU(apdu.invokeID, 9));  // unrecognized-service
        } else if (apdu.kind == ReceivedAPDU::Kind::request) {
            if (requestedProperty(apdu.data).property != 85) {
                answer.push_back(singleAnswer(apdu));
            } else {
                // Present value: an answer that never ends, one window after each SegmentACK.
                stream->invokeID = apdu.invokeID;
                stream->sent = 1;
                answer.push_back(segment(0));
            }
        } else if (apdu.kind == ReceivedAPDU::Kind::segmentACK &&
                   apdu.invokeID == stream->invokeID) {
            // Each SegmentACK gets one full window of 32 further segments. At 1400 octets each,
            // 2858 segments pass 4,000,000 octets.
            for (int i = 0; i < window; ++i) {
                answer.push_back(segment(stream->sent++));
            }
        }
        return answer;
    });
    auto reader = readerWith(1476);
    const auto results = harness.run(reader->readPropertyMultiple(specsOf(1, {77, 85, 117})));
    ASSERT_EQ(results.size(), 1u);
    const auto& r = results[0].results;
    ASSERT_EQ(r.size(), 3u);
    ASSERT_NE(r[0].values(), nullptr);
    // Only present-value fails; the reads before and after it still carry values.
    EXPECT_EQ(r[1].outcome, PropertyResult::Outcome::failure(RequestFailure::malformed()));
    ASSERT_NE(r[2].values(), nullptr);
    std::lock_guard lock(stream->mutex);
    EXPECT_GT(stream->sent * filler.size(), 4'000'000u);
}

TEST_F(ScriptedReaderTest, ATimeoutInALongReadFailsTheWholeCall) {
    // The third batch is never answered.
    auto answered = std::make_shared<std::atomic<int>>(0);
    device.setScript([answered](const ReceivedAPDU& request) {
        // With 60 references at batch 20, the third batch is the last, and it gets no answer.
        if (++*answered == 3) {
            return std::vector<Bytes>{};
        }
        return std::vector<Bytes>{multipleAnswer(request, echoResult)};
    });
    auto reader = readerWith(800);
    // The timeout fails the whole call, and the results of the first two batches are not returned.
    EXPECT_EQ(harness.failureOf(reader->readPropertyMultiple(specsOf(20, {85, 111, 117}))),
              RequestFailure::timeout());
    EXPECT_EQ(multipleSizes(device), (std::vector<std::size_t>{20, 20, 20}));
}

TEST_F(ScriptedReaderTest, CancellationStopsBeforeTheNextBatch) {
    std::promise<ReaderTask> started;
    auto task = started.get_future().share();
    auto reader = readerWith(800);
    device.setScript([task, strand = reader->executor()](const ReceivedAPDU& request) {
        // Cancelled while the first batch is with the device: its answer still comes.
        cancelAndWait(task.get(), strand);
        return std::vector<Bytes>{multipleAnswer(request, echoResult)};
    });
    OutcomeCatcher<std::vector<ReadAccessResult>> catcher;
    started.set_value(startReaderTask(*reader,
                                      reader->readPropertyMultiple(specsOf(15, {85, 111, 117})),
                                      harness.callbacks(), catcher.callback()));
    const auto outcome = catcher.wait();
    EXPECT_TRUE(outcome.wasCancelled());
    // Of the 45 references, only the first batch of 20 was sent.
    EXPECT_EQ(multipleSizes(device), std::vector<std::size_t>{20});
}

TEST_F(ScriptedReaderTest, CancellationStopsBeforeTheNextSingleRead) {
    std::promise<ReaderTask> started;
    auto task = started.get_future().share();
    auto reader = readerWith(800);
    device.setScript([task, strand = reader->executor()](const ReceivedAPDU& request) {
        if (request.service == ScriptedDevice::readPropertyMultiple) {
            // The batch of 6 references is rejected as unrecognized, which switches the reader to
            // single reads.
            return std::vector<Bytes>{
                wire::rejectPDU(request.invokeID, 9)};  // unrecognized-service
        }
        // Cancelled while the first single read is with the device: its answer still comes.
        cancelAndWait(task.get(), strand);
        return std::vector<Bytes>{singleAnswer(request)};
    });
    OutcomeCatcher<std::vector<ReadAccessResult>> catcher;
    started.set_value(startReaderTask(*reader, reader->readPropertyMultiple(specsOf(3, {85, 117})),
                                      harness.callbacks(), catcher.callback()));
    EXPECT_TRUE(catcher.wait().wasCancelled());
    EXPECT_EQ(multipleSizes(device), std::vector<std::size_t>{6});
    // After the cancel no second single read goes out.
    EXPECT_EQ(device.requestsFor(ScriptedDevice::readProperty).size(), 1u);
}

}  // namespace
}  // namespace delver::test
