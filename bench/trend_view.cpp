// The trend tab showing a read of 5,000 records, the most a user can ask for: from the model
// publishing the records to the chart and the table painted offscreen, as the screen would.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <QTemporaryDir>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/DelverModel.h"
#include "app/SettingsStore.h"
#include "ui/TrendView.h"

namespace delver {

// Sets the model's trend without an engine; defined by this benchmark only.
struct DelverModelPlotTestAccess {
    static void setTrend(DelverModel& model, std::vector<TrendPoint> trend) {
        model.setTrend(std::move(trend));
    }
};

namespace {

constexpr int recordCount = 5000;

QApplication& application() {
    static int argc = 1;
    static char name[] = "bench_trend_view";
    static char* argv[] = {name, nullptr};
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Never destroyed: a static QApplication would go after Qt's own statics at exit and crash.
    static auto* app = new QApplication(argc, argv);
    return *app;
}

// A log of a temperature read every minute, as the model hands it over: the time as text, the
// value as text and number, and every 97th record a status change without a number.
std::vector<TrendPoint> trend(double offset) {
    const std::chrono::system_clock::time_point start{std::chrono::seconds(1'765'000'000)};
    std::vector<TrendPoint> points;
    points.reserve(recordCount);
    for (int i = 0; i < recordCount; ++i) {
        TrendPoint point;
        point.id = i;
        point.date = start + std::chrono::minutes(i);
        char time[32];
        std::snprintf(time, sizeof time, "2025-12-%02d %02d:%02d:00", 6 + i / 1440, i / 60 % 24,
                      i % 60);
        point.time = time;
        if (i % 97 == 96) {
            point.text = "log-status: buffer-purged";
        } else {
            const double value = std::round((21.0 + offset + 3 * std::sin(i / 40.0)) * 10) / 10;
            char text[32];
            std::snprintf(text, sizeof text, "%.1f", value);
            point.text = text;
            point.number = value;
            if (i % 500 == 0) {
                point.status = "in-alarm";
            }
        }
        points.push_back(std::move(point));
    }
    return points;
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
    // model clears the trend when another object is selected).
    const std::vector<TrendPoint> reads[] = {trend(0.0), trend(0.5)};
    int turn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        DelverModelPlotTestAccess::setTrend(model, {});
        QApplication::processEvents();
        view.render(&target);
        std::vector<TrendPoint> records = reads[turn++ % 2];
        state.ResumeTiming();
        DelverModelPlotTestAccess::setTrend(model, std::move(records));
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

BENCHMARK(delver::BM_ShowTrend5000)->Unit(benchmark::kMillisecond);
