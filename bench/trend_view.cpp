// The trend tab showing a read of 5,000 records, the most a user can ask for: from the decoded
// records through the model's rows to the chart and the table painted offscreen, as the screen
// would. Run it with TZ set to a zone with summer time (Europe/Berlin) to see a user's clock.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateTime>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTimeZone>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/DelverModel.h"
#include "app/SettingsStore.h"
#include "app/TrendPoints.h"
#include "bench/support/OffscreenApplication.h"
#include "protocol/LogRange.h"
#include "tests/app/support/ModelTestAccess.h"
#include "ui/properties/TrendView.h"

namespace delver {

namespace {

constexpr int recordCount = 5000;

QApplication& application() {
    static char name[] = "bench_trend_view";
    return bench::offscreenApplication(name);
}

void put(Bytes& out, std::initializer_list<std::uint8_t> bytes) {
    out.insert(out.end(), bytes.begin(), bytes.end());
}

// A temperature logged every minute for three and a half days, as a device sends it and the
// reader decodes it: BACnetLogRecords of [0] date and time, [1] a real reading, [2] status flags
// (in-alarm on every 500th record).
std::vector<LogRecord> records(float offset) {
    Bytes out;
    put(out, {0x0C, 0x05, 0x00, 0x00, 0x01, 0x19, 0x83, 0x3A, 0x05, 0xC0, 0x4A, 0x13, 0x88, 0x5E});
    for (int i = 0; i < recordCount; ++i) {
        const auto minute = static_cast<std::uint8_t>(i % 60);
        const auto hour = static_cast<std::uint8_t>(i / 60 % 24);
        const auto day = static_cast<std::uint8_t>(6 + i / 1440);
        // 2025-12-day (a weekday left unspecified), hour:minute:00.00
        put(out, {0x0E, 0xA4, 0x7D, 0x0C, day, 0xFF, 0xB4, hour, minute, 0x00, 0x00, 0x0F});
        const float value = std::round((21.0f + offset + 3 * std::sin(i / 40.0f)) * 10) / 10;
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        put(out, {0x1E, 0x2C, static_cast<std::uint8_t>(bits >> 24),
                  static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 8),
                  static_cast<std::uint8_t>(bits), 0x1F});
        put(out, {0x2A, 0x04, static_cast<std::uint8_t>(i % 500 == 0 ? 0x80 : 0x00)});
    }
    put(out, {0x5F});
    return LogRange::decode(out).records;
}

// The user's wall clock as the model takes it from the system's time-zone rules.
TimeZone systemZone() {
    return TimeZone([zone = QTimeZone::systemTimeZone()](std::chrono::sys_seconds instant) {
        const QDateTime at =
            QDateTime::fromSecsSinceEpoch(instant.time_since_epoch().count(), Qt::UTC);
        return std::chrono::seconds(zone.offsetFromUtc(at));
    });
}

// The model's part alone: the decoded records made into the rows and points the tab shows.
void BM_TrendPointsOf5000Records(benchmark::State& state) {
    application();
    const std::vector<LogRecord> read = records(0.0f);
    for (auto _ : state) {
        auto points = trendPoints(read, systemZone());
        benchmark::DoNotOptimize(points);
    }
}

void BM_ShowTrend5000(benchmark::State& state) {
    application();
    QTemporaryDir folder;
    DelverModel model(SettingsStore(folder.filePath("bench.conf")), DelverModel::Timings{});
    ui::TrendView view(model);
    view.resize(520, 700);
    view.show();
    QApplication::processEvents();
    QPixmap target(view.size());
    // Two reads that differ in every value, shown by turns, each after the tab was empty (the
    // model clears the trend when another object is selected). From the decoded records, as the
    // model gets them on its thread, to the picture.
    const std::vector<LogRecord> reads[] = {records(0.0f), records(0.5f)};
    int turn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        DelverModelTestAccess::setTrend(model, {});
        QApplication::processEvents();
        view.render(&target);
        const std::vector<LogRecord>& read = reads[turn++ % 2];
        state.ResumeTiming();
        DelverModelTestAccess::setTrend(model, trendPoints(read, systemZone()));
        // The queued redraw of the chart, then the picture.
        QApplication::processEvents();
        view.render(&target);
        benchmark::DoNotOptimize(target);
    }
    if (!view.chartShown() || view.records().rowCount() != recordCount) {
        state.SkipWithError("the trend view does not show the records");
    }
}

}  // namespace
}  // namespace delver

BENCHMARK(delver::BM_TrendPointsOf5000Records)->Unit(benchmark::kMillisecond);
BENCHMARK(delver::BM_ShowTrend5000)->Unit(benchmark::kMillisecond);
