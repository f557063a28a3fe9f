// Operations awaited from a coroutine as the model awaits them: callbacks holding shared state and
// requests owning memory, named before the co_await, reach the device whole and are released once.

#include "tests/reader/scripted/ScriptedReaderTest.h"

namespace delver::test {
namespace {

using Reports = std::vector<std::pair<int, int>>;

const ObjectID trendLog7(ObjectType::trendLog, 7);
constexpr std::uint32_t trendLog7Packed = wire::packed(20, 7);

// An object list too long for one answer: its length, then element i is analog-input i.
ScriptedDevice::Script objectListOf(std::uint32_t length) {
    return [length](const ReceivedAPDU& request) {
        if (request.service == ScriptedDevice::readProperty) {
            if (!requestedProperty(request.data).index) {
                return std::vector<Bytes>{wire::abortPDU(request.invokeID, 4)};  // too long
            }
            return std::vector<Bytes>{wire::complexACK(
                request.invokeID, request.service,
                wire::readPropertyAck(deviceObject, 76, 0, wire::applicationUnsigned(length)))};
        }
        return std::vector<Bytes>{multipleAnswer(request, [](const RequestedProperty& p) {
            return wire::resultValue(76, *p.index,
                                     wire::applicationObject(wire::packed(0, *p.index)));
        })};
    };
}

// A trend log of `recordCount` records: the record count, then each ReadRange answered with as
// many records as still remain, at most `chunk`. A record is [0] a timestamp (2024-01-15, 12:00)
// and [1] the datum as [2] real 1.0.
ScriptedDevice::Script trendLogOf(std::uint32_t recordCount, std::uint32_t chunk) {
    auto sent = std::make_shared<std::atomic<std::uint32_t>>(0);
    return [recordCount, chunk, sent](const ReceivedAPDU& request) {
        if (request.service == ScriptedDevice::readProperty) {
            return std::vector<Bytes>{
                wire::complexACK(request.invokeID, request.service,
                                 wire::readPropertyAck(trendLog7Packed, 141,
                                                       wire::applicationUnsigned(recordCount)))};
        }
        const std::uint32_t count = std::min(chunk, recordCount - sent->load());
        *sent += count;
        Bytes records;
        for (std::uint32_t i = 0; i < count; ++i) {
            records = records + hex("0E A4 7C 01 0F 01 B4 0C 00 00 00 0F  1E 2C 3F 80 00 00 1F");
        }
        // [0] object, [1] log-buffer, [3] result flags (none set), [4] item count, [5] records.
        const Bytes data = wire::contextObject(0, trendLog7Packed) + hex("19 83  3A 05 00") +
                           wire::contextUnsigned(4, count) + hex("5E") + records + hex("5F");
        return std::vector<Bytes>{wire::complexACK(request.invokeID, request.service, data)};
    };
}

// The progress callback every case uses: it holds the reports by shared pointer, as the model's
// callbacks hold their receiver.
DeviceReader::Progress reportingTo(const std::shared_ptr<Reports>& reports) {
    return [reports](int done, int total) { reports->push_back({done, total}); };
}

asio::awaitable<std::size_t> objectListNamed(std::shared_ptr<DeviceReader> reader,
                                             std::shared_ptr<Reports> reports) {
    const DeviceReader::Progress progress = [reports](int done, int total) {
        reports->push_back({done, total});
    };
    const auto objects = co_await reader->readObjectList(progress);
    co_return objects.size();
}

asio::awaitable<std::size_t> trendLogNamed(std::shared_ptr<DeviceReader> reader,
                                           std::shared_ptr<Reports> reports) {
    const DeviceReader::Progress progress = [reports](int done, int total) {
        reports->push_back({done, total});
    };
    const auto records = co_await reader->readTrendLog(trendLog7, 45, progress);
    co_return records.size();
}

// The operation is made where its callback lives, and awaited after that callback has ended.
asio::awaitable<std::vector<ObjectID>> objectListOperation(
    DeviceReader& reader, const std::shared_ptr<Reports>& reports) {
    const auto progress = reportingTo(reports);
    return reader.readObjectList(progress);
}

asio::awaitable<std::vector<LogRecord>> trendLogOperation(DeviceReader& reader,
                                                          const std::shared_ptr<Reports>& reports) {
    const auto progress = reportingTo(reports);
    return reader.readTrendLog(trendLog7, 45, progress);
}

asio::awaitable<std::size_t> objectListCallbackGone(std::shared_ptr<DeviceReader> reader,
                                                    std::shared_ptr<Reports> reports) {
    auto operation = objectListOperation(*reader, reports);
    const auto objects = co_await std::move(operation);
    co_return objects.size();
}

asio::awaitable<std::size_t> trendLogCallbackGone(std::shared_ptr<DeviceReader> reader,
                                                  std::shared_ptr<Reports> reports) {
    auto operation = trendLogOperation(*reader, reports);
    const auto records = co_await std::move(operation);
    co_return records.size();
}

TEST_F(ScriptedReaderTest, AwaitedOperationsReportProgressAndReleaseTheirCallbackOnce) {
    using Await =
        asio::awaitable<std::size_t> (*)(std::shared_ptr<DeviceReader>, std::shared_ptr<Reports>);
    struct Case {
        const char* name;
        ScriptedDevice::Script script;
        std::uint32_t maxAPDU;
        Await await;
        std::size_t items;
        Reports reports;
    };
    const Reports listReports{{50, 120}, {100, 120}, {120, 120}};
    const Reports trendReports{{20, 45}, {40, 45}, {45, 45}};  // chunks of 20 at 480 octets
    const std::vector<Case> cases{
        {"object list, callback named", objectListOf(120), 1476, objectListNamed, 120, listReports},
        {"object list, callback gone before the await", objectListOf(120), 1476,
         objectListCallbackGone, 120, listReports},
        {"trend log, callback named", trendLogOf(45, 20), 480, trendLogNamed, 45, trendReports},
        {"trend log, callback gone before the await", trendLogOf(45, 20), 480, trendLogCallbackGone,
         45, trendReports},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDevice fresh;
        fresh.setScript(c.script);
        auto reader = harness.reader(fresh.discovered(deviceInstance, c.maxAPDU));
        auto reports = std::make_shared<Reports>();
        EXPECT_EQ(harness.run(c.await(reader, reports)), c.items);
        EXPECT_EQ(*reports, c.reports);
        // Every copy of the callback is gone, each released exactly once.
        EXPECT_EQ(reports.use_count(), 1);
    }
}

asio::awaitable<void> controlWithLongPasswords(std::shared_ptr<DeviceReader> reader,
                                               std::string password) {
    const DeviceCommunicationControl disable{DeviceCommunicationControl::Mode::disable, 5,
                                             password};
    co_await reader->deviceCommunicationControl(disable);
    const ReinitializeDevice coldstart{ReinitializeDevice::State::coldstart, password};
    co_await reader->reinitializeDevice(coldstart);
}

TEST_F(ScriptedReaderTest, AwaitedDeviceControlCarriesALongPasswordWhole) {
    device.setScript([](const ReceivedAPDU& r) {
        return std::vector<Bytes>{wire::simpleACK(r.invokeID, r.service)};
    });
    auto reader = readerWith(1476);
    // 20 characters, the most a password may have, and too long to live inside the string.
    harness.run(controlWithLongPasswords(reader, "abcdefghijklmnopqrst"));

    const Bytes password = hex("00 61 62 63 64 65 66 67 68 69 6A 6B 6C 6D 6E 6F 70 71 72 73 74");
    const auto requests = device.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].service, ScriptedDevice::deviceCommunicationControl);
    // [0] 5 minutes, [1] disable, [2] 21 octets (extended length): UTF-8 and the password.
    EXPECT_EQ(requests[0].data, hex("09 05  19 01  2D 15") + password);
    EXPECT_EQ(requests[1].service, ScriptedDevice::reinitializeDevice);
    // [0] coldstart, [1] 21 octets: UTF-8 and the password.
    EXPECT_EQ(requests[1].data, hex("09 00  1D 15") + password);
}

}  // namespace
}  // namespace delver::test
