// A trend log of the independent peer read through ReadRange, with progress and the record limit.
#include <gtest/gtest.h>

#include <QObject>
#include <optional>
#include <string>
#include <vector>

#include "localization/L10nDevices.h"
#include "tests/app/lab/LabFixture.h"

namespace delver::test {
namespace {

// Record k (from 1) of the peer's trend log: stamped 2026-03-01 00:00:00 plus 15 minutes per
// record before it, holding 20 + (k % 20) / 4, in alarm when k is a multiple of 25; every
// 100th holds the log status buffer-purged instead, without status flags.
struct Expected {
    int record;
    const char* time;
    const char* text;
    std::optional<double> number;
    const char* status;
};

void expectPoints(const std::vector<TrendPoint>& trend, int firstRecord,
                  std::initializer_list<Expected> cases) {
    for (const Expected& expected : cases) {
        SCOPED_TRACE(expected.record);
        const auto index = static_cast<std::size_t>(expected.record - firstRecord);
        ASSERT_LT(index, trend.size());
        const TrendPoint& point = trend[index];
        EXPECT_EQ(point.id, static_cast<std::int64_t>(index));
        EXPECT_EQ(point.time, expected.time);
        EXPECT_EQ(point.text, expected.text);
        EXPECT_EQ(point.number, expected.number);
        EXPECT_EQ(point.status, expected.status);
        EXPECT_TRUE(point.date.has_value());
    }
}

class TrendLabTest : public LabFixture {};

TEST_F(TrendLabTest, TheNewestRecordsComeInChunksWithProgressUpToTheLimit) {
    DELVER_REQUIRE_PEER();
    netns::PeerOptions options;
    options.instance = 4821;
    // 128 bytes: the reader asks for 5 records at a time and the device sends 4 with more-items.
    options.extraArguments = {"--trend-log", "250", "--max-apdu", "128"};
    netns::PeerDevice peer(*lab_, options);
    ASSERT_TRUE(startAndRead(peer));
    const ObjectID trendLog(ObjectType(20), 1);
    ASSERT_EQ(row(trendLog).name, "TL 1 Zone Temperature Log");
    ASSERT_EQ(model_->trendLimit(), 200);

    std::vector<std::optional<std::string>> progress;
    QObject::connect(model_.get(), &DelverModel::trendProgressChanged,
                     [&] { progress.push_back(model_->trendProgress()); });
    model_->setSelectedObjectID(trendLog);
    ASSERT_TRUE(runUntil([&] { return !model_->trendProgress() && !model_->trend().empty(); }));
    EXPECT_EQ(model_->problem(), std::nullopt);

    // "Reading…", then rising counts of the 200 records (a late one may be dropped), then none.
    ASSERT_GE(progress.size(), 3U);
    EXPECT_EQ(progress.front(), L10n::Devices::reading());
    EXPECT_EQ(progress.back(), std::nullopt);
    int done = 0;
    for (std::size_t i = 1; i + 1 < progress.size(); ++i) {
        ASSERT_TRUE(progress[i].has_value());
        do {
            ++done;
        } while (done <= 200 && progress[i] != L10n::Devices::readingProgress(done, 200));
        EXPECT_LE(done, 200) << *progress[i];
    }

    // The newest 200 of 250 records: 51 to 250.
    ASSERT_EQ(model_->trend().size(), 200U);
    expectPoints(model_->trend(), 51,
                 {{51, "2026-03-01 12:30:00", "22.75", 22.75, ""},
                  {75, "2026-03-01 18:30:00", "23.75", 23.75, "in-alarm"},
                  {76, "2026-03-01 18:45:00", "24", 24.0, ""},
                  {200, "2026-03-03 01:45:00", "buffer-purged", std::nullopt, ""},
                  {250, "2026-03-03 14:15:00", "22.5", 22.5, "in-alarm"}});

    // The property pane beside it: the buffer itself only ReadRange reads.
    ASSERT_TRUE(runUntil([&] { return !model_->propertiesLoading(); }));
    std::optional<PropertyRow> recordCount;
    std::optional<PropertyRow> logBuffer;
    for (const PropertyRow& property : model_->properties()) {
        if (property.id == PropertyID(141)) {
            recordCount = property;
        } else if (property.id == PropertyID(131)) {
            logBuffer = property;
        }
    }
    ASSERT_TRUE(recordCount && logBuffer);
    EXPECT_EQ(recordCount->text, "250");
    EXPECT_TRUE(logBuffer->failed);

    // A higher limit reads again; the old records stay until the new ones are in.
    progress.clear();
    model_->setTrendLimit(1000);
    EXPECT_EQ(model_->trendProgress(), L10n::Devices::reading());
    EXPECT_EQ(model_->trend().size(), 200U);
    ASSERT_TRUE(runUntil([&] { return !model_->trendProgress(); }));
    ASSERT_EQ(model_->trend().size(), 250U);
    expectPoints(model_->trend(), 1,
                 {{1, "2026-03-01 00:00:00", "20.25", 20.25, ""},
                  {250, "2026-03-03 14:15:00", "22.5", 22.5, "in-alarm"}});
    EXPECT_EQ(model_->problem(), std::nullopt);
}

}  // namespace
}  // namespace delver::test
