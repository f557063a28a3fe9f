// GetEventInformation page by page, through the reader.

#include "tests/reader/scripted/ScriptedReaderTest.h"

namespace delver::test {
namespace {

// One event summary of analog-input `instance`: [0] object, [1] event state offnormal (2),
// [2] acknowledged transitions (three bits, all set), [3] three time stamps as sequence numbers
// 0, [4] notify type alarm, [5] event enable (three bits), [6] priorities 3, 3, 3.
Bytes summary(std::uint32_t instance) {
    return wire::contextObject(0, wire::packed(0, instance)) +
           hex("19 02  2A 05 E0  3E 19 00 19 00 19 00 3F  49 00  5A 05 E0  6E 21 03 21 03 21 03 "
               "6F");
}

// [0] the summaries, [1] more events.
Bytes eventsAnswer(const ReceivedAPDU& request, const std::vector<std::uint32_t>& instances,
                   bool moreEvents) {
    Bytes summaries;
    for (auto instance : instances) {
        summaries = summaries + summary(instance);
    }
    return wire::complexACK(
        request.invokeID, request.service,
        hex("0E") + summaries + hex("0F") + (moreEvents ? hex("19 01") : hex("19 00")));
}

std::vector<std::uint32_t> instancesOf(const std::vector<EventSummary>& summaries) {
    std::vector<std::uint32_t> instances;
    for (const auto& s : summaries) {
        instances.push_back(s.object.instance());
    }
    return instances;
}

TEST_F(ScriptedReaderTest, EventPagesFollowTheLastObjectReceived) {
    auto page = std::make_shared<std::atomic<int>>(0);
    device.setScript([page](const ReceivedAPDU& request) {
        const int n = ++*page;
        const std::uint32_t first = static_cast<std::uint32_t>(2 * n - 1);
        return std::vector<Bytes>{eventsAnswer(request, {first, first + 1}, n < 3)};
    });
    auto reader = readerWith(1476);
    const auto events = harness.run(reader->readEvents());
    EXPECT_EQ(instancesOf(events), (std::vector<std::uint32_t>{1, 2, 3, 4, 5, 6}));
    const auto requests = device.requestsFor(ScriptedDevice::getEventInformation);
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_TRUE(requests[0].data.empty());
    // [0] last received object: analog-input 2, then 4.
    EXPECT_EQ(requests[1].data, hex("0C 00 00 00 02"));
    EXPECT_EQ(requests[2].data, hex("0C 00 00 00 04"));
    EXPECT_EQ(events[0].eventState, 2u);
    EXPECT_EQ(events[0].timestamps, (std::vector<std::string>{"", "", ""}));
}

TEST_F(ScriptedReaderTest, AnEmptyFirstPageEndsPaging) {
    device.setScript([](const ReceivedAPDU& request) {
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
    for (const auto& c : std::vector<Case>{
             {"same page", {{1, 2}}, {1, 2}, 2},
             {"overlapping pages", {{1, 2}, {2, 3}, {3}}, {1, 2, 3}, 3},
             {"repeat inside a page", {{1, 1, 2}, {2}}, {1, 2}, 2},
         }) {
        SCOPED_TRACE(c.name);
        ScriptedDevice fresh;
        auto page = std::make_shared<std::atomic<std::size_t>>(0);
        fresh.setScript([page, pages = c.pages](const ReceivedAPDU& request) {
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
        std::uint32_t next = 1;
        if (!request.data.empty()) {
            next = (std::uint32_t{request.data[3]} << 8 | request.data[4]) + 1;
        }
        return std::vector<Bytes>{eventsAnswer(request, {next}, true)};
    });
    auto reader = readerWith(1476);
    const auto events = harness.run(reader->readEvents());
    EXPECT_EQ(events.size(), 5000u);
    EXPECT_EQ(events.back().object.instance(), 5000u);
    EXPECT_EQ(device.requests().size(), 5000u);
}

TEST_F(ScriptedReaderTest, AFailedPageDropsTheEarlierOnes) {
    auto page = std::make_shared<std::atomic<int>>(0);
    device.setScript([page](const ReceivedAPDU& request) {
        if (++*page == 2) {
            return std::vector<Bytes>{wire::errorPDU(request.invokeID, request.service, 5, 0)};
        }
        return std::vector<Bytes>{eventsAnswer(request, {1, 2}, true)};
    });
    auto reader = readerWith(1476);
    EXPECT_EQ(harness.failureOf(reader->readEvents()), RequestFailure::error(5, 0));
}

TEST_F(ScriptedReaderTest, CancellationStopsPagingBetweenPages) {
    std::promise<ReaderTask> started;
    auto task = started.get_future().share();
    device.setScript([task](const ReceivedAPDU& request) {
        const std::uint32_t next =
            request.data.empty() ? 1 : (std::uint32_t{request.data[3]} << 8 | request.data[4]) + 1;
        if (next == 3) {
            task.get().cancel();
            std::this_thread::sleep_for(20ms);
        }
        return std::vector<Bytes>{eventsAnswer(request, {next}, true)};
    });
    auto reader = readerWith(1476);
    OutcomeCatcher<std::vector<EventSummary>> catcher;
    started.set_value(
        startReaderTask(*reader, reader->readEvents(), harness.callbacks(), catcher.callback()));
    EXPECT_TRUE(catcher.wait().wasCancelled());
    EXPECT_EQ(device.requests().size(), 3u);
}

}  // namespace
}  // namespace delver::test
