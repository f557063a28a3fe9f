// GetEventInformation page by page, through the reader.

#include <algorithm>

#include "tests/reader/scripted/ScriptedReaderTest.h"

namespace delver::test {
namespace {

// One event summary of analog-input `instance`: [0] object, [1] event state offnormal (2),
// [2] acknowledged transitions (three bits, all set), [3] three time stamps as sequence numbers
// 0, [4] notify type alarm, [5] event enable (three bits), [6] priorities 3, 3, 3.
Bytes summary(std::uint32_t instance) {
    // Only the object identifier changes with `instance`; every other octet of the summary is the
    // same on each call, so the tests tell summaries apart by instance alone.
    return wire::contextObject(0, wire::packed(0, instance)) +
           hex("19 02  2A 05 E0  3E 19 00 19 00 19 00 3F  49 00  5A 05 E0  6E 21 03 21 03 21 03 "
               "6F");
}

// [0] the summaries, [1] more events.
Bytes eventsData(const std::vector<std::uint32_t>& instances, bool moreEvents) {
    // The list is opened here and closed after the loop, so an empty `instances` still gives a
    // well-formed empty list of summaries. AnEmptyFirstPageEndsPaging relies on this.
    Bytes summaries = hex("0E");
    for (auto instance : instances) {
        const Bytes one = summary(instance);
        summaries.insert(summaries.end(), one.begin(), one.end());
    }
    // `moreEvents` picks the final flag the reader uses to decide whether to ask for another page.
    return summaries + hex("0F") + (moreEvents ? hex("19 01") : hex("19 00"));
}

Bytes eventsAnswer(const ReceivedAPDU& request, const std::vector<std::uint32_t>& instances,
                   bool moreEvents) {
    // The answer carries the request's own invoke ID and service so the reader can match it to the
    // request it sent.
    return wire::complexACK(request.invokeID, request.service, eventsData(instances, moreEvents));
}

// Keeps only the instance numbers, in order, so each test compares a whole list of summaries as
// one vector.
std::vector<std::uint32_t> instancesOf(const std::vector<EventSummary>& summaries) {
    std::vector<std::uint32_t> instances;
    for (const auto& s : summaries) {
        instances.push_back(s.object.instance());
    }
    return instances;
}

TEST_F(ScriptedReaderTest, EventPagesFollowTheLastObjectReceived) {
    // The page counter is shared and atomic so that every copy of the script counts on the same
    // value, even if it is called from another thread.
    auto page = std::make_shared<std::atomic<int>>(0);
    device.setScript([page](const ReceivedAPDU& request) {
        // With n = 1, 2, 3, pages carry {1, 2}, {3, 4} and {5, 6}. `n < 3` makes the third page
        // the first to report no more events, so paging ends after exactly three requests.
        const int n = ++*page;
        const std::uint32_t first = static_cast<std::uint32_t>(2 * n - 1);
        return std::vector<Bytes>{eventsAnswer(request, {first, first + 1}, n < 3)};
    });
    auto reader = readerWith(1476);
    const auto events = harness.run(reader->readEvents());
    EXPECT_EQ(instancesOf(events), (std::vector<std::uint32_t>{1, 2, 3, 4, 5, 6}));
    const auto requests = device.requestsFor(ScriptedDevice::getEventInformation);
    ASSERT_EQ(requests.size(), 3u);
    // The first request names no last-received object, so its service data is empty.
    EXPECT_TRUE(requests[0].data.empty());
    // [0] last received object: analog-input 2, then 4.
    EXPECT_EQ(requests[1].data, hex("0C 00 00 00 02"));
    EXPECT_EQ(requests[2].data, hex("0C 00 00 00 04"));
    EXPECT_EQ(events[0].eventState, 2u);
    // Time stamps sent as sequence numbers rather than times come back as empty strings, one per
    // time stamp.
    EXPECT_EQ(events[0].timestamps, (std::vector<std::string>{"", "", ""}));
}

TEST_F(ScriptedReaderTest, AnEmptyFirstPageEndsPaging) {
    device.setScript([](const ReceivedAPDU& request) {
        // Each answer is empty but still claims more events. The reader must stop anyway, after
        // one request.
        return std::vector<Bytes>{eventsAnswer(request, {}, true)};
    });
    auto reader = readerWith(1476);
    EXPECT_TRUE(harness.run(reader->readEvents()).empty());
    EXPECT_EQ(device.requests().size(), 1u);
}

// A device that ignores the last received object sends the same page again and again; paging
// ends at the first page that brings nothing new, and nothing is listed twice.
TEST_F(ScriptedReaderTest, PagingEndsWhenAPageBringsNothingNew) {
    struct Case {
        const char* name;
        std::vector<std::vector<std::uint32_t>> pages;  // then the last page again, forever
        std::vector<std::uint32_t> expected;
        std::size_t requests;
    };
    // Traces: "same page" gives {1,2}, then {1,2} again with nothing new, so 2 requests.
    // "overlapping" gives {1,2}, then {2,3} with 3 new, then {3} with nothing new, so 3 requests.
    // "repeat inside" gives {1,1,2} listed once as 1, 2, then {2} with nothing new, so 2 requests.
    for (const auto& c : std::vector<Case>{
             {"same page", {{1, 2}}, {1, 2}, 2},
             {"overlapping pages", {{1, 2}, {2, 3}, {3}}, {1, 2, 3}, 3},
             {"repeat inside a page", {{1, 1, 2}, {2}}, {1, 2}, 2},
         }) {
        SCOPED_TRACE(c.name);
        // Each case has its own device so that request counts from earlier cases do not add up.
        ScriptedDevice fresh;
        auto page = std::make_shared<std::atomic<std::size_t>>(0);
        fresh.setScript([page, pages = c.pages](const ReceivedAPDU& request) {
            // The post-increment makes the first request get page 0. `min` pins every later
            // request to the last page, so it is repeated forever.
            const std::size_t n = std::min((*page)++, pages.size() - 1);
            return std::vector<Bytes>{eventsAnswer(request, pages[n], true)};
        });
        auto reader = harness.reader(fresh.discovered(deviceInstance, 1476));
        EXPECT_EQ(instancesOf(harness.run(reader->readEvents())), c.expected);
        EXPECT_EQ(fresh.requests().size(), c.requests);
    }
}

TEST_F(ScriptedReaderTest, PagingStopsAtFiveThousandSummaries) {
    // One new summary per page, and always more to come.
    device.setScript([](const ReceivedAPDU& request) {
        // With no last-received object the first page starts at 1. After that the next instance is
        // one past the last, read from the final two octets of the request. For example, "0C 00 00
        // 00 04" gives 5. Sixteen bits are enough because instances stay below 65536.
        std::uint32_t next = 1;
        if (!request.data.empty()) {
            next = (std::uint32_t{request.data[3]} << 8 | request.data[4]) + 1;
        }
        return std::vector<Bytes>{eventsAnswer(request, {next}, true)};
    });
    auto reader = readerWith(1476);
    const auto events = harness.run(reader->readEvents());
    // The device always says more events follow, so only the reader's own cap of 5000 stops it. At
    // one summary per page, that takes 5000 requests.
    EXPECT_EQ(events.size(), 5000u);
    EXPECT_EQ(events.back().object.instance(), 5000u);
    EXPECT_EQ(device.requests().size(), 5000u);
}

TEST_F(ScriptedReaderTest, AFailedPageDropsTheEarlierOnes) {
    auto page = std::make_shared<std::atomic<int>>(0);
    device.setScript([page](const ReceivedAPDU& request) {
        // Only the second request gets an error. The whole call then fails with that error, and
        // the first page's summaries are not returned.
        if (++*page == 2) {
            return std::vector<Bytes>{wire::errorPDU(request.invokeID, request.service, 5, 0)};
        }
        return std::vector<Bytes>{eventsAnswer(request, {1, 2}, true)};
    });
    auto reader = readerWith(1476);
    EXPECT_EQ(harness.failureOf(reader->readEvents()), RequestFailure::error(5, 0));
}

TEST_F(ScriptedReaderTest, CancellationStopsPagingBetweenPages) {
    // The script blocks in `task.get()` until `started.set_value` below hands it the running task,
    // which it then cancels.
    std::promise<ReaderTask> started;
    auto task = started.get_future().share();
    auto reader = readerWith(1476);
    device.setScript([task, strand = reader->executor()](const ReceivedAPDU& request) {
        const std::uint32_t next =
            request.data.empty() ? 1 : (std::uint32_t{request.data[3]} << 8 | request.data[4]) + 1;
        // The request for instance 3 is the third one. It is still answered, but no fourth request
        // may follow.
        if (next == 3) {
            cancelAndWait(task.get(), strand);
        }
        return std::vector<Bytes>{eventsAnswer(request, {next}, true)};
    });
    OutcomeCatcher<std::vector<EventSummary>> catcher;
    started.set_value(
        startReaderTask(*reader, reader->readEvents(), harness.callbacks(), catcher.callback()));
    EXPECT_TRUE(catcher.wait().wasCancelled());
    EXPECT_EQ(device.requests().size(), 3u);
}

TEST_F(ScriptedReaderTest, TheLastPageMayCarryTheListPastFiveThousand) {
    // Pages of 3000 summaries (93,004 octets of service data each, so sent in segments of 1400
    // octets, one per SegmentACK), always with more to come: the second page brings the list to
    // 6000 and no third request follows.
    struct Stream {
        // Every field is read and written only under this lock, both in `nextSegment` and in the
        // script.
        std::mutex mutex;
        // This is the invoke ID of the request being answered; SegmentACKs carrying any other ID
        // are ignored.
        std::uint8_t invokeID = 0;
        Bytes data;
        std::size_t next = 0;  // first octet not yet sent
        // Counts requests answered so far, so each page gets 3000 instances not used before:
        // 1–3000, then 3001–6000.
        std::uint32_t pages = 0;
    };
    auto stream = std::make_shared<Stream>();
    constexpr std::size_t segmentSize = 1400;
    auto nextSegment = [stream](std::uint8_t sequence) {
        // Each call cuts up to 1400 octets starting at `next` and moves `next` past them. The flag
        // stays true until the end is reached, so 93,004 octets go as 66 full segments and a last
        // one of 604.
        const std::size_t end = std::min(stream->data.size(), stream->next + segmentSize);
        const Bytes part(stream->data.begin() + static_cast<std::ptrdiff_t>(stream->next),
                         stream->data.begin() + static_cast<std::ptrdiff_t>(end));
        stream->next = end;
        return wire::segmentOfComplexACK(stream->invokeID, sequence, 1, end < stream->data.size(),
                                         ScriptedDevice::getEventInformation, part);
    };
    device.setScript([stream, nextSegment](const ReceivedAPDU& apdu) {
        std::lock_guard lock(stream->mutex);
        std::vector<Bytes> answer;
        if (apdu.kind == ReceivedAPDU::Kind::request) {
            std::vector<std::uint32_t> instances;
            for (std::uint32_t i = 1; i <= 3000; ++i) {
                instances.push_back(stream->pages * 3000 + i);
            }
            ++stream->pages;
            stream->invokeID = apdu.invokeID;
            stream->data = eventsData(instances, true);
            stream->next = 0;
            // The first segment has sequence 0. Each SegmentACK then asks for the segment after
            // the one it acknowledges.
            answer.push_back(nextSegment(0));
        } else if (apdu.kind == ReceivedAPDU::Kind::segmentACK &&
                   apdu.invokeID == stream->invokeID && stream->next < stream->data.size()) {
            answer.push_back(nextSegment(static_cast<std::uint8_t>(apdu.sequence + 1)));
        }
        return answer;
    });
    auto reader = readerWith(1476);
    const auto events = harness.run(reader->readEvents());
    // After the first page the list holds 3000, below the cap, so a second request goes out. The
    // second page brings the list to 6000, past the cap, so paging stops and the page is kept
    // whole rather than cut to 5000.
    ASSERT_EQ(events.size(), 6000u);
    EXPECT_EQ(events.front().object.instance(), 1u);
    EXPECT_EQ(events.back().object.instance(), 6000u);
    const auto requests = device.requestsFor(ScriptedDevice::getEventInformation);
    ASSERT_EQ(requests.size(), 2u);
    // [0] last received object: analog-input 3000 (0x0BB8).
    EXPECT_EQ(requests[1].data, hex("0C 00 00 0B B8"));
}

}  // namespace
}  // namespace delver::test
