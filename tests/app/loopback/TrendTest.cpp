// Trend logs read with progress and a record limit, and weekly schedules, end to end on loopback.
#include <algorithm>
#include <cstring>
#include <mutex>

#include "localization/L10nDevices.h"
#include "localization/L10nFailure.h"
#include "protocol/RequestFailure.h"
#include "tests/app/loopback/ManagementFixture.h"

namespace delver::test {
namespace {

// Short name for the simulated device's service code that TrendBuffer answers.
constexpr std::uint8_t readRange = SimulatedDevice::readRange;
// Property identifier under which addTrendLog stores the log's count of five records.
constexpr std::uint32_t recordCount = 141;

// a is taken by value, so the sum appends b to a copy and leaves the caller's bytes unchanged.
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// memcpy reads the float's bit pattern without breaking aliasing rules. The four octets come out
// most significant first.
Bytes realOctets(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return {static_cast<std::uint8_t>(bits >> 24), static_cast<std::uint8_t>(bits >> 16),
            static_cast<std::uint8_t>(bits >> 8), static_cast<std::uint8_t>(bits)};
}

// One log record: [0] date and time, [1] a real datum ([2] inside), [2] the status flags when
// given (four bits, in-alarm first, most significant first).
Bytes logRecord(std::uint8_t day, std::uint8_t hour, std::uint8_t minute, float value,
                std::optional<std::uint8_t> flags) {
    Bytes record{0x0E, 0xA4, 126, 3, day, 255, 0xB4, hour, minute, 7, 0, 0x0F};
    record = record + Bytes{0x1E, 0x2C} + realOctets(value) + Bytes{0x1F};
    if (flags) {
        // The four flag bits are shifted into the octet's high nibble: 0x8 gives 0x80, in-alarm
        // alone, and 0xC gives 0xC0, in-alarm and fault.
        record = record + Bytes{0x2A, 0x04, static_cast<std::uint8_t>(*flags << 4)};
    }
    return record;
}

// Serves a trend log's buffer by position: [0] object, [1] property, [3] opening, index and
// count, [3] closing. Records every (position, count) asked.
class TrendBuffer {
  public:
    // The object identifier is echoed in each acknowledgement; records are kept in position order,
    // position 1 first.
    explicit TrendBuffer(std::uint32_t object, std::vector<Bytes> records)
        : object_(object), records_(std::move(records)) {}

    // The returned handler captures this, so the buffer must outlive the device's use of it; the
    // fixture keeps it in buffer_ for the whole test.
    SimulatedDevice::Answer answer() {
        return [this](std::uint8_t id, const Bytes& data) {
            std::size_t at = 0;
            // Skips to the first 0x3E octet. Without one, position and count stay zero and the
            // answer carries no record.
            while (at < data.size() && data[at] != 0x3E) {
                ++at;
            }
            std::uint32_t position = 0;
            std::int32_t count = 0;
            if (at + 1 < data.size()) {
                // The low three bits of the tag octet give the index's length, and its octets
                // build the position most significant first. One octet of 2 gives position 2.
                std::size_t length = data[at + 1] & 0x07;
                for (std::size_t i = 0; i < length; ++i) {
                    position = position << 8 | data[at + 2 + i];
                }
                std::size_t next = at + 2 + length;
                // The count tag follows the index directly. It is assembled through an unsigned
                // value so the shifts stay defined before the result is made signed.
                std::size_t countLength = data[next] & 0x07;
                for (std::size_t i = 0; i < countLength; ++i) {
                    count = static_cast<std::int32_t>(static_cast<std::uint32_t>(count) << 8 |
                                                      data[next + 1 + i]);
                }
            }
            // The handler and asked() may run on different threads, so the recorded requests are
            // guarded by the mutex.
            std::lock_guard lock(mutex_);
            asked_.emplace_back(position, count);
            Bytes items;
            std::uint32_t sent = 0;
            // Positions are 1-based. The loop stops after count positions, below 1, or past the
            // last record, so an out-of-range request sends fewer items.
            for (std::uint32_t p = position;
                 p < position + static_cast<std::uint32_t>(count) && p >= 1 && p <= records_.size();
                 ++p) {
                items = items + records_[p - 1];
                ++sent;
            }
            // Result flags first-item, last-item, more-items: three bits.
            const bool last = position + sent - 1 == records_.size();
            const std::uint8_t flags =
                static_cast<std::uint8_t>((position == 1 ? 0x80 : 0) | (last ? 0x40 : 0));
            // The acknowledgement carries the object, the property, the result flags, the number
            // of items sent, and the items between the closing octets.
            Bytes ack = wire::contextObject(0, object_) + wire::contextUnsigned(1, 131) +
                        Bytes{0x3A, 0x05, flags} + wire::contextUnsigned(4, sent) + Bytes{0x5E} +
                        items + Bytes{0x5F};
            return std::vector<Bytes>{wire::complexACK(id, readRange, ack)};
        };
    }

    // Returns a copy under the lock, so the caller can look at it while answers keep arriving.
    std::vector<std::pair<std::uint32_t, std::int32_t>> asked() const {
        std::lock_guard lock(mutex_);
        return asked_;
    }

  private:
    std::uint32_t object_;
    std::vector<Bytes> records_;
    mutable std::mutex mutex_;
    std::vector<std::pair<std::uint32_t, std::int32_t>> asked_;
};

class TrendTest : public ManagementFixture {
  protected:
    // The instance every trend test gives its trend log.
    static constexpr std::uint32_t trendInstance = 1;

    // A trend log named "Boiler trend" with five records of 1 to 5 March, 10:00 to 14:00.
    void addTrendLog() {
        const std::uint32_t object = wire::packed(trendLog, trendInstance);
        device().setProperty(object, 77, wire::applicationText("Boiler trend"));
        device().setProperty(object, recordCount, wire::applicationUnsigned(5));
        // The third record has no flags, the fourth in-alarm, and the fifth in-alarm and fault
        // with hour 255, which the tests expect as the unspecified hour.
        buffer_ = std::make_unique<TrendBuffer>(
            object,
            std::vector<Bytes>{logRecord(1, 10, 0, 20.5F, 0), logRecord(2, 11, 0, 21.0F, 0),
                               logRecord(3, 12, 5, 22.25F, std::nullopt),
                               logRecord(4, 13, 0, 23.0F, 0x8), logRecord(5, 255, 0, 24.0F, 0xC)});
        // From here on the device answers every read-range request from this buffer.
        device().setAnswer(readRange, buffer_->answer());
    }

    TrendBuffer& buffer() { return *buffer_; }

    ObjectID trendObject() const { return objectID(trendLog, trendInstance); }

    // Succeeds only when the trend holds exactly that many points and progress is cleared, that
    // is, when the read has finished.
    bool trendRead(std::size_t records) {
        return runUntil([&] {
            return model().trend().size() == records && !model().trendProgress().has_value();
        });
    }

  private:
    std::unique_ptr<TrendBuffer> buffer_;
};

TEST_F(TrendTest, SelectingATrendLogReadsItsNewestRecordsWithProgress) {
    makeDevice();
    addInput(1, "Flow", 20.0F);
    addTrendLog();
    ASSERT_TRUE(startAndSelect());
    // The limit is set before the trend log is selected, so the first read already asks for only
    // four records.
    model().setTrendLimit(4);
    std::vector<std::optional<std::string>> progress;
    // Records each progress value in the order it is signalled, ending with the cleared state.
    QObject::connect(&model(), &DelverModel::trendProgressChanged, &model(),
                     [&] { progress.push_back(model().trendProgress()); });

    model().setSelectedObjectID(trendObject());
    EXPECT_EQ(model().detailTab(), DetailTab::trend);
    ASSERT_TRUE(trendRead(4));

    // The newest four: positions 2 to 5.
    ASSERT_FALSE(buffer().asked().empty());
    // With a limit of 4 over five records, the first request starts at position 5 - 4 + 1 = 2 and
    // asks for 4, the newest four.
    EXPECT_EQ(buffer().asked().front(), (std::pair<std::uint32_t, std::int32_t>{2, 4}));
    const std::vector<std::optional<std::string>> expectedProgress{
        L10n::Devices::reading(), L10n::Devices::readingProgress(4, 4), std::nullopt};
    EXPECT_EQ(progress, expectedProgress);

    const std::vector<TrendPoint>& trend = model().trend();
    for (std::size_t i = 0; i < trend.size(); ++i) {
        // Point ids are numbered from zero in the order shown.
        EXPECT_EQ(trend[i].id, static_cast<std::int64_t>(i));
    }
    // trend[1] is position 3, the third record, read with positions 2 to 5.
    EXPECT_EQ(trend[1].time, "2026-03-03 12:05:07");
    EXPECT_EQ(trend[1].text, "22.25");
    ASSERT_TRUE(trend[1].number.has_value());
    EXPECT_DOUBLE_EQ(*trend[1].number, 22.25);
    EXPECT_TRUE(trend[1].date.has_value());
    // No flag set, and no flags at all, both give an empty status.
    EXPECT_EQ(trend[0].status, "");
    EXPECT_EQ(trend[1].status, "");
    EXPECT_EQ(trend[2].status, "in-alarm");
    EXPECT_EQ(trend[3].status, "in-alarm, fault");
    // An unspecified hour: asterisks in the text and no date.
    EXPECT_EQ(trend[3].time, "2026-03-05 **:00:07");
    EXPECT_FALSE(trend[3].date.has_value());
}

TEST_F(TrendTest, ANewLimitReadsAgainWhileTheOldRecordsStayAndAFailureKeepsThem) {
    makeDevice();
    addTrendLog();
    ASSERT_TRUE(startAndSelect());
    model().setSelectedObjectID(trendObject());
    ASSERT_TRUE(trendRead(5));
    const std::vector<TrendPoint> shown = model().trend();
    // Timeouts counted so far, so only the new read's timeout is checked below.
    const std::int64_t timeouts = model().statistics().timeouts;

    // The device stops answering: the new read times out.
    device().setAnswer(readRange, [](std::uint8_t, const Bytes&) { return std::vector<Bytes>{}; });
    // A changed limit starts a new read at once, while the points already shown stay in place.
    model().setTrendLimit(1000);
    EXPECT_EQ(model().trendProgress(), L10n::Devices::reading());
    EXPECT_EQ(model().trend(), shown);

    const std::string expected = L10n::Failure::readFailed(
        "Boiler house", L10n::Failure::requestFailureText(RequestFailure::timeout()));
    ASSERT_TRUE(runUntil([&] { return model().problem() == expected; }));
    EXPECT_EQ(model().trendProgress(), std::nullopt);
    EXPECT_EQ(model().trend(), shown);
    // The failed read adds exactly one timeout.
    EXPECT_EQ(model().statistics().timeouts, timeouts + 1);
    // The device itself stays ready.
    const DeviceEntry* listed = entry(deviceID());
    ASSERT_NE(listed, nullptr);
    EXPECT_TRUE(listed->status.isReady());
}

TEST_F(TrendTest, TheSameLimitAssignedAgainReadsNothing) {
    makeDevice();
    addTrendLog();
    ASSERT_TRUE(startAndSelect());
    model().setSelectedObjectID(trendObject());
    ASSERT_TRUE(trendRead(5));
    const std::size_t asked = buffer().asked().size();
    int progressChanges = 0;
    QObject::connect(&model(), &DelverModel::trendProgressChanged, &model(),
                     [&] { ++progressChanges; });

    // Setting the limit it already has starts no read and signals no progress change.
    model().setTrendLimit(model().trendLimit());
    runFor(std::chrono::milliseconds(200));
    EXPECT_EQ(buffer().asked().size(), asked);
    EXPECT_EQ(progressChanges, 0);
    EXPECT_EQ(model().trend().size(), 5U);
}

TEST_F(TrendTest, StopDuringATrendReadClearsItsProgress) {
    makeDevice();
    addTrendLog();
    // Holds each read-range answer for 300 ms, so Stop lands while the read is still open.
    device().setAnswerDelay(readRange, std::chrono::milliseconds(300));
    ASSERT_TRUE(startAndSelect());
    model().setSelectedObjectID(trendObject());
    // Waits until the request has reached the device, so the read is really in flight.
    ASSERT_TRUE(runUntil([&] { return !buffer().asked().empty(); }));
    ASSERT_EQ(model().trendProgress(), L10n::Devices::reading());
    model().stop();
    EXPECT_EQ(model().trendProgress(), std::nullopt);
    // The read's end, refused by the stopped engine, brings nothing back.
    runFor(std::chrono::milliseconds(700));
    EXPECT_EQ(model().trendProgress(), std::nullopt);
    EXPECT_TRUE(model().trend().empty());
    EXPECT_EQ(model().problem(), std::nullopt);
}

TEST_F(TrendTest, ALateAnswerForAnObjectNoLongerSelectedIsDropped) {
    makeDevice();
    addInput(1, "Flow", 20.0F);
    addTrendLog();
    device().setAnswerDelay(readRange, std::chrono::milliseconds(300));
    ASSERT_TRUE(startAndSelect());

    model().setSelectedObjectID(trendObject());
    ASSERT_TRUE(runUntil([&] { return !buffer().asked().empty(); }));
    // Selecting another object while the trend answer is held must drop that answer when it comes.
    model().setSelectedObjectID(objectID(analogInput, 1));
    runFor(std::chrono::milliseconds(800));
    EXPECT_TRUE(model().trend().empty());
    EXPECT_EQ(model().trendProgress(), std::nullopt);
    EXPECT_EQ(model().problem(), std::nullopt);
}

TEST_F(TrendTest, NothingIsReadForOtherObjectsOrWhenStopped) {
    makeDevice();
    addInput(1, "Flow", 20.0F);
    addTrendLog();
    ASSERT_TRUE(startAndSelect());
    model().setSelectedObjectID(objectID(analogInput, 1));
    // loadTrend on an object that is no trend log starts nothing.
    model().loadTrend();
    EXPECT_EQ(model().trendProgress(), std::nullopt);

    model().stop();
    // Once stopped, loadTrend starts nothing either; the empty request record confirms no request
    // reached the device.
    model().loadTrend();
    EXPECT_EQ(model().trendProgress(), std::nullopt);
    runFor(std::chrono::milliseconds(100));
    EXPECT_TRUE(buffer().asked().empty());
}

// A weekly schedule of `days` days, each switching on at 08:00 and off at 17:30.
Bytes weeklySchedule(std::size_t days) {
    Bytes values;
    for (std::size_t day = 0; day < days; ++day) {
        values = values +
                 Bytes{0x0E, 0xB4, 8, 0, 0, 0, 0x91, 0x01, 0xB4, 17, 30, 0, 0, 0x91, 0x00, 0x0F};
    }
    return values;
}

TEST_F(TrendTest, TheWeeklyScheduleComesFromThePropertyRowsWhenItHasSevenDays) {
    makeDevice();
    const std::uint32_t week = wire::packed(schedule, 1);
    const std::uint32_t shortWeek = wire::packed(schedule, 2);
    device().setProperty(week, 77, wire::applicationText("Office hours"));
    device().setProperty(week, 123, weeklySchedule(7));
    device().setProperty(shortWeek, 77, wire::applicationText("Six days"));
    device().setProperty(shortWeek, 123, weeklySchedule(6));
    addInput(1, "Flow", 20.0F);
    ASSERT_TRUE(startAndSelect());

    // Waits until the selected object's properties have finished loading and are not empty.
    auto select = [&](ObjectID object) {
        model().setSelectedObjectID(object);
        return runUntil(
            [&] { return !model().propertiesLoading() && !model().properties().empty(); });
    };
    ASSERT_TRUE(select(objectID(schedule, 1)));
    EXPECT_EQ(model().detailTab(), DetailTab::schedule);
    const auto days = model().weeklySchedule();
    ASSERT_TRUE(days.has_value());
    // Seven days each hold the two switch times, so the weekly view is built from the property
    // rows.
    ASSERT_EQ(days->size(), 7U);
    for (const auto& day : *days) {
        ASSERT_EQ(day.size(), 2U);
        EXPECT_EQ(day[0].time, (BACnetTime{8, 0, 0, 0}));
        EXPECT_EQ(day[1].time, (BACnetTime{17, 30, 0, 0}));
    }

    ASSERT_TRUE(select(objectID(schedule, 2)));
    // Six days give no weekly view, and neither does an object without the property.
    EXPECT_EQ(model().weeklySchedule(), std::nullopt);
    ASSERT_TRUE(select(objectID(analogInput, 1)));
    EXPECT_EQ(model().weeklySchedule(), std::nullopt);
}

}  // namespace
}  // namespace delver::test
