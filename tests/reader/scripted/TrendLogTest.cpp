// The newest records of a trend log, by position, in chunks from the maximum APDU.

#include <bit>

#include "tests/reader/scripted/ScriptedReaderTest.h"

namespace delver::test {
namespace {

const ObjectID trendLog1(ObjectType::trendLog, 1);
// The packed form has to match trendLog1 on the wire: 20 × 2^22 + 1 = 0x05000001, the four octets
// after 0C in the requests checked below.
constexpr std::uint32_t trendLog1Packed = wire::packed(20, 1);

// The start and length of one ReadRange request as the device script reads it back.
struct RangeAsked {
    std::uint32_t position = 0;
    std::int32_t count = 0;
};

// A ReadRange by position: [0] object, [1] property, opening [3], application unsigned reference
// index, application signed count, closing [3].
RangeAsked rangeAsked(const Bytes& data) {
    std::size_t at = 0;
    // Each check moves `at` past the octet it compares, and data.at throws std::out_of_range if
    // the request ends early.
    auto expect = [&](std::uint8_t octet) {
        if (data.at(at++) != octet) {
            throw std::runtime_error("unexpected octet in ReadRange");
        }
    };
    // Reads an application tag whose upper five bits must equal tagClass and whose low three bits
    // give the length, then the value most significant octet first; for example 22 03 21 is tag
    // 0x22 with two octets, 0x0321 = 801, and 31 14 is 20.
    auto number = [&](std::uint8_t tagClass) {
        const std::uint8_t tag = data.at(at++);
        if ((tag & 0xF8) != tagClass) {
            throw std::runtime_error("unexpected tag in ReadRange");
        }
        std::uint32_t value = 0;
        for (int i = 0; i < (tag & 0x07); ++i) {
            value = value << 8 | data.at(at++);
        }
        return value;
    };
    // The context tag takes one octet and the packed object four, so the property tag is at index
    // 5; an object identifier of another length would misalign every check below.
    at = 5;        // [0] and the object
    expect(0x19);  // [1], one octet
    expect(0x83);  // log-buffer
    expect(0x3E);
    RangeAsked asked;
    asked.position = number(0x20);
    const std::uint32_t count = number(0x30);  // positive counts only here
    asked.count = static_cast<std::int32_t>(count);
    expect(0x3F);
    return asked;
}

// One record: [0] date 2024-01-15 (weekday 1) and time 12:00:00.00, [1] the datum in choice
// [2] real-value.
Bytes record(float value) {
    // bit_cast gives the float's IEEE 754 bits, which are appended most significant octet first
    // after the fixed tags, so record(801) carries 801.0f exactly.
    const auto bits = std::bit_cast<std::uint32_t>(value);
    return hex("0E  A4 7C 01 0F 01  B4 0C 00 00 00  0F  1E 2C") +
           Bytes{static_cast<std::uint8_t>(bits >> 24), static_cast<std::uint8_t>(bits >> 16),
                 static_cast<std::uint8_t>(bits >> 8), static_cast<std::uint8_t>(bits)} +
           hex("1F");
}

// A ReadRange-ACK: [0] object, [1] log-buffer, [3] result flags (three bits, none set),
// [4] item count, [5] the records.
Bytes rangeAnswer(const ReceivedAPDU& request, std::uint32_t first, std::uint32_t count) {
    // Record i holds the value first + i, so a record's datum is its position in the log.
    Bytes records;
    for (std::uint32_t i = 0; i < count; ++i) {
        records = records + record(static_cast<float>(first + i));
    }
    // The item count written is `count`, the number of records actually sent, which lets a script
    // answer with more or fewer records than were asked.
    const Bytes data = wire::contextObject(0, trendLog1Packed) + hex("19 83  3A 05 00") +
                       wire::contextUnsigned(4, count) + hex("5E") + records + hex("5F");
    return wire::complexACK(request.invokeID, request.service, data);
}

// A trend log of `recordCount` records whose datum is its position; `extra` more records than
// asked in every answer; nothing past the end.
ScriptedDevice::Script trendLogOf(std::uint32_t recordCount, std::uint32_t extra = 0) {
    // ReadProperty is answered with the record count, whatever property was asked; every other
    // service is parsed as a ReadRange by position.
    return [recordCount, extra](const ReceivedAPDU& request) {
        if (request.service == ScriptedDevice::readProperty) {
            return std::vector<Bytes>{
                wire::complexACK(request.invokeID, request.service,
                                 wire::readPropertyAck(trendLog1Packed, 141,
                                                       wire::applicationUnsigned(recordCount)))};
        }
        const auto asked = rangeAsked(request.data);
        // The last position sent is the asked end plus `extra`, capped at recordCount; for 100
        // records and extra 3, from 51 asking 20 gives min(100, 51 + 20 + 3 − 1) = 73, so 23
        // records go out.
        const std::uint32_t last = std::min<std::uint32_t>(
            recordCount, asked.position + static_cast<std::uint32_t>(asked.count) + extra - 1);
        // A start past the end yields zero records rather than a wrapped-around count: from 101 in
        // a log of 100, last is 100 and count is 0.
        const std::uint32_t count = asked.position > last ? 0 : last - asked.position + 1;
        return std::vector<Bytes>{rangeAnswer(request, asked.position, count)};
    };
}

std::vector<float> dataOf(const std::vector<LogRecord>& records) {
    std::vector<float> data;
    for (const auto& r : records) {
        // A record without a numeric value shows as -1, which no position in these logs can equal.
        data.push_back(static_cast<float>(r.numericValue().value_or(-1)));
    }
    return data;
}

std::vector<RangeAsked> rangesAsked(const ScriptedDevice& device) {
    std::vector<RangeAsked> asked;
    for (const auto& request : device.requestsFor(ScriptedDevice::readRange)) {
        asked.push_back(rangeAsked(request.data));
    }
    return asked;
}

TEST_F(ScriptedReaderTest, ReadsTheNewestRecordsInChunks) {
    device.setScript(trendLogOf(1000));
    auto reader = readerWith(480);  // chunks of 20
    std::vector<std::pair<int, int>> progress;
    const DeviceReader::Progress record = [&progress](int done, int total) {
        progress.push_back({done, total});
    };
    // The 200 newest of 1000 are positions 801 through 1000, read oldest first in ten chunks of
    // 20.
    const auto records = harness.run(reader->readTrendLog(trendLog1, 200, record));

    // The record count: [0] trend-log 1, [1] record-count (141).
    EXPECT_EQ(device.requestsFor(ScriptedDevice::readProperty).at(0).data,
              hex("0C 05 00 00 01  19 8D"));
    const auto ranges = device.requestsFor(ScriptedDevice::readRange);
    // Exactly one range per chunk: the reader asks for no more than wanted, even though 800 older
    // records exist.
    ASSERT_EQ(ranges.size(), 10u);
    // ReadRange: [0] trend-log 1, [1] log-buffer (131), opening [3], unsigned 801, signed 20,
    // closing [3].
    EXPECT_EQ(ranges[0].data, hex("0C 05 00 00 01  19 83  3E 22 03 21  31 14 3F"));
    for (std::size_t i = 0; i < 10; ++i) {
        // Each request starts where the previous chunk ended, and progress counts records so far
        // against the 200 wanted, not against the log's 1000.
        EXPECT_EQ(rangeAsked(ranges[i].data).position, 801 + 20 * i);
        EXPECT_EQ(progress.at(i), std::make_pair(static_cast<int>(20 * (i + 1)), 200));
    }
    ASSERT_EQ(records.size(), 200u);
    EXPECT_EQ(dataOf(records).front(), 801);
    EXPECT_EQ(dataOf(records).back(), 1000);
}

TEST_F(ScriptedReaderTest, TrendLogCountsAndLimits) {
    struct Case {
        std::uint32_t recordCount;
        int wanted;
        std::uint32_t maxAPDU;
        std::vector<std::pair<std::uint32_t, std::int32_t>> ranges;
        std::size_t records;
    };
    // An empty log, or a wanted count of zero or less, sends no ReadRange; 30 records for 200
    // wanted clips to one range of 30; 130 at maximum APDU 1476 goes in chunks of 60 with a last
    // one of 10.
    for (const auto& c : std::vector<Case>{
             {0, 200, 1476, {}, 0},
             {1000, 0, 1476, {}, 0},
             {1000, -5, 1476, {}, 0},
             {30, 200, 1476, {{1, 30}}, 30},
             {130, 130, 1476, {{1, 60}, {61, 60}, {121, 10}}, 130},
         }) {
        SCOPED_TRACE(c.recordCount);
        // A fresh device per case keeps its recorded requests to this case alone.
        ScriptedDevice fresh;
        fresh.setScript(trendLogOf(c.recordCount));
        auto reader = harness.reader(fresh.discovered(deviceInstance, c.maxAPDU));
        int calls = 0;
        const DeviceReader::Progress count = [&calls](int, int) { ++calls; };
        const auto records = harness.run(reader->readTrendLog(trendLog1, c.wanted, count));
        EXPECT_EQ(records.size(), c.records);
        std::vector<std::pair<std::uint32_t, std::int32_t>> asked;
        for (const auto& r : rangesAsked(fresh)) {
            asked.push_back({r.position, r.count});
        }
        EXPECT_EQ(asked, c.ranges);
        // Progress is reported once per range answered, and not at all when no range is sent.
        EXPECT_EQ(calls, static_cast<int>(c.ranges.size()));
        // The record count is read once in every case, even those that want nothing.
        EXPECT_EQ(fresh.requestsFor(ScriptedDevice::readProperty).size(), 1u);
    }
}

TEST_F(ScriptedReaderTest, MoreRecordsThanAskedAreAllKept) {
    device.setScript(trendLogOf(100, 3));
    auto reader = readerWith(480);
    std::vector<std::pair<int, int>> progress;
    const DeviceReader::Progress record = [&progress](int done, int total) {
        progress.push_back({done, total});
    };
    const auto records = harness.run(reader->readTrendLog(trendLog1, 50, record));
    // From 51: 20 asked, 23 sent; from 74: 20 asked, 23 sent; from 97: 4 asked, 4 there.
    std::vector<std::uint32_t> positions;
    for (const auto& r : rangesAsked(device)) {
        positions.push_back(r.position);
    }
    // Positions advance by the records actually received, 51 + 23 = 74, so the extra records are
    // not asked again.
    EXPECT_EQ(positions, (std::vector<std::uint32_t>{51, 74, 97}));
    EXPECT_EQ(records.size(), 50u);
    // Progress counts received records, and the third request asks only for the 4 still missing to
    // reach 50.
    EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{23, 50}, {46, 50}, {50, 50}}));
}

TEST_F(ScriptedReaderTest, AnEmptyAnswerEndsTheTrendLog) {
    // The log claims 100 records but holds none from position 71 on.
    device.setScript([](const ReceivedAPDU& request) {
        // Positions up to 70 are answered normally; anything later gets an ACK with zero records,
        // while record-count still says 100.
        if (request.service == ScriptedDevice::readRange &&
            rangeAsked(request.data).position > 70) {
            return std::vector<Bytes>{rangeAnswer(request, 0, 0)};
        }
        return trendLogOf(100)(request);
    });
    auto reader = readerWith(480);
    // Fifty wanted of 100 starts at 51: the first chunk covers 51 to 70, the one from 71 is empty,
    // and the read ends there with what it has instead of failing or asking further.
    EXPECT_EQ(harness.run(reader->readTrendLog(trendLog1, 50)).size(), 20u);  // 51 to 70
    EXPECT_TRUE(harness.run(reader->readTrendLog(trendLog1, 20)).empty());    // 81 on: none
}

TEST_F(ScriptedReaderTest, TooLongRangesShrinkUntilTheRefusalIsThrown) {
    device.setScript([](const ReceivedAPDU& request) {
        if (request.service == ScriptedDevice::readRange) {
            return std::vector<Bytes>{wire::rejectPDU(request.invokeID, 1)};  // buffer-overflow
        }
        return trendLogOf(1000)(request);
    });
    auto reader = readerWith(480);
    // Every ReadRange is rejected, so the count halves by integer division from 20 down to 1, and
    // the reject met at 1 is what failureOf reports.
    EXPECT_EQ(harness.failureOf(reader->readTrendLog(trendLog1, 200)), RequestFailure::reject(1));
    std::vector<std::int32_t> counts;
    for (const auto& r : rangesAsked(device)) {
        counts.push_back(r.count);
        // The retries keep the same start; the position never moves while nothing has been read.
        EXPECT_EQ(r.position, 801u);
    }
    EXPECT_EQ(counts, (std::vector<std::int32_t>{20, 10, 5, 2, 1}));
    // The halving belonged to that call; the reader's batch is untouched.
    EXPECT_EQ(harness.run(reader->batch()), 12);
}

TEST_F(ScriptedReaderTest, TrendLogFailures) {
    struct Case {
        const char* name;
        ScriptedDevice::Script script;
        RequestFailure expected;
    };
    // The first three scripts answer every request with the same reply, so the record count fails
    // before any ReadRange; the last two get past the count from a 10-record log and fail on the
    // first ReadRange.
    const std::vector<Case> cases{
        {"record count enumerated",
         [](const ReceivedAPDU& r) {
             return std::vector<Bytes>{wire::complexACK(
                 r.invokeID, r.service, wire::readPropertyAck(trendLog1Packed, 141, hex("91 05")))};
         },
         RequestFailure::malformed()},
        {"record count refused",
         [](const ReceivedAPDU& r) {
             return std::vector<Bytes>{wire::errorPDU(r.invokeID, r.service, 2, 32)};
         },
         RequestFailure::error(2, 32)},
        {"record count beyond 32 bits",
         [](const ReceivedAPDU& r) {
             return std::vector<Bytes>{wire::complexACK(
                 r.invokeID, r.service,
                 wire::readPropertyAck(trendLog1Packed, 141, hex("25 05 01 00 00 00 00")))};
         },
         RequestFailure::malformed()},
        {"range answered by a simple-ACK",
         [](const ReceivedAPDU& r) {
             if (r.service == ScriptedDevice::readRange) {
                 return std::vector<Bytes>{wire::simpleACK(r.invokeID, r.service)};
             }
             return trendLogOf(10)(r);
         },
         RequestFailure::malformed()},
        {"range refused",
         [](const ReceivedAPDU& r) {
             if (r.service == ScriptedDevice::readRange) {
                 return std::vector<Bytes>{wire::errorPDU(r.invokeID, r.service, 2, 32)};
             }
             return trendLogOf(10)(r);
         },
         RequestFailure::error(2, 32)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDevice fresh;
        fresh.setScript(c.script);
        auto reader = harness.reader(fresh.discovered(deviceInstance, 1476));
        // A device error passes through with its class and code, while replies of the wrong kind
        // or out of range become malformed.
        EXPECT_EQ(harness.failureOf(reader->readTrendLog(trendLog1, 200)), c.expected);
    }
}

TEST_F(ScriptedReaderTest, CancellationStopsTheTrendLogBeforeTheNextRange) {
    // Cancelled while a request is with the device: that answer still comes, no ReadRange follows.
    struct Case {
        const char* name;
        std::uint8_t cancelDuring;
        std::size_t rangesSent;
    };
    for (const auto& c : std::vector<Case>{{"record count", ScriptedDevice::readProperty, 0},
                                           {"first range", ScriptedDevice::readRange, 1}}) {
        SCOPED_TRACE(c.name);
        // The task exists only once startReaderTask returns, so the script takes it from a shared
        // future and blocks in task.get() if its request arrives first.
        std::promise<ReaderTask> started;
        auto task = started.get_future().share();
        ScriptedDevice fresh;
        auto reader = harness.reader(fresh.discovered(deviceInstance, 480));  // chunks of 20
        fresh.setScript([task, cancelDuring = c.cancelDuring,
                         strand = reader->executor()](const ReceivedAPDU& request) {
            if (request.service == cancelDuring) {
                // The cancelled request is still answered below; the read has to stop at its next
                // check instead of sending another ReadRange.
                cancelAndWait(task.get(), strand);
            }
            return trendLogOf(1000)(request);
        });
        OutcomeCatcher<std::vector<LogRecord>> catcher;
        started.set_value(startReaderTask(*reader, reader->readTrendLog(trendLog1, 200),
                                          harness.callbacks(), catcher.callback()));
        // The outcome is a cancellation even though the request in flight was answered.
        EXPECT_TRUE(catcher.wait().wasCancelled());
        EXPECT_EQ(fresh.requestsFor(ScriptedDevice::readProperty).size(), 1u);
        // Cancelling during the record count lets no range out; cancelling during the first range
        // lets only that one out.
        EXPECT_EQ(fresh.requestsFor(ScriptedDevice::readRange).size(), c.rangesSent);
    }
}

}  // namespace
}  // namespace delver::test
