// Redraws of the plotter offscreen: 16 series of 1,001 published points in the shared chart, in
// stacked rows and as 16 cards with sparklines, and the same at the largest window of 5,000
// samples, each drawn into a pixmap as the screen would.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <QTemporaryDir>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/PlotStore.h"
#include "app/SettingsStore.h"
#include "bench/support/OffscreenApplication.h"
#include "ui/plotter/PlotChart.h"
#include "ui/plotter/PlotterPane.h"

namespace {

QApplication& application() {
    static char name[] = "bench_plot_redraw";
    return delver::bench::offscreenApplication(name);
}

// A store with 16 series and a full window, published: with a window of 1000 samples, 1,001
// points per series once the window has moved on (the window's 1000 and the sample at its start).
struct FullStore {
    QTemporaryDir folder;
    delver::PlotStore store{delver::SettingsStore(folder.filePath("settings.ini")),
                            std::chrono::milliseconds(0)};

    FullStore(delver::PlotLayout layout, bool smooth, std::int64_t window = 1000) {
        store.setWindowSize(window);
        store.setLayout(layout);
        store.setSmoothLines(smooth);
        while (tick_ < window + window / 5) {
            sample();
        }
        store.publish();
    }

    // One sample of every series, as a tick of the model brings them.
    void sample() {
        std::vector<delver::PlotStore::Sample> samples;
        for (int s = 0; s < 16; ++s) {
            samples.emplace_back(
                "AI " + std::to_string(s),
                20.0 + s + std::sin(static_cast<double>(tick_) / (5.0 + s)) * (1 + s));
        }
        store.record(samples);
        ++tick_;
    }

  private:
    std::int64_t tick_ = 0;
};

void redraw(benchmark::State& state, delver::PlotLayout layout, bool smooth,
            std::int64_t window = 1000) {
    application();
    FullStore full(layout, smooth, window);
    delver::ui::PlotterPane pane(full.store);
    pane.resize(1200, 700);
    pane.show();
    QApplication::processEvents();
    std::size_t points = 0;
    for (const auto& series : full.store.series()) {
        points += series.points.size();
    }
    QPixmap target(pane.size());
    for (auto _ : state) {
        // A publish's redraw: a new sample moves every line on (new values, new statistics), the
        // pane rebuilds its lines from the store, then every chart and card paints.
        state.PauseTiming();
        full.sample();
        full.store.publish();
        state.ResumeTiming();
        pane.refresh();
        for (auto* chart : pane.findChildren<delver::ui::PlotChart*>()) {
            if (chart->isVisible()) {
                chart->replotNow();
            }
        }
        pane.render(&target);
        benchmark::DoNotOptimize(target);
    }
    state.counters["points"] = static_cast<double>(points);
}

void BM_RedrawShared(benchmark::State& state) {
    redraw(state, delver::PlotLayout::shared, false);
}
void BM_RedrawSharedSmooth(benchmark::State& state) {
    redraw(state, delver::PlotLayout::shared, true);
}
void BM_RedrawStacked(benchmark::State& state) {
    redraw(state, delver::PlotLayout::stacked, false);
}
void BM_RedrawCards(benchmark::State& state) {
    redraw(state, delver::PlotLayout::cards, false);
}
void BM_RedrawShared5000(benchmark::State& state) {
    redraw(state, delver::PlotLayout::shared, false, 5000);
}
void BM_RedrawStacked5000(benchmark::State& state) {
    redraw(state, delver::PlotLayout::stacked, false, 5000);
}
void BM_RedrawCards5000(benchmark::State& state) {
    redraw(state, delver::PlotLayout::cards, false, 5000);
}

}  // namespace

BENCHMARK(BM_RedrawShared)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawSharedSmooth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawStacked)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawCards)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawShared5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawStacked5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawCards5000)->Unit(benchmark::kMillisecond);
