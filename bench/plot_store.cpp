// The plot store's cost per sample tick and per publish, at the largest number of lines.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/PlotStore.h"

namespace {

using namespace delver;

// The store needs an application object for its publish timer, and a settings file of its own.
struct PlotBench {
    PlotBench() {
        static int argc = 1;
        static char name[] = "bench_plot_store";
        static char* argv[] = {name, nullptr};
        static QCoreApplication application(argc, argv);
    }

    // A store with 16 lines whose storage is as full as it gets before a trim.
    std::unique_ptr<PlotStore> fullStore(std::int64_t window) {
        auto store = std::make_unique<PlotStore>(SettingsStore(folder.filePath("plot.conf")));
        store->setWindowSize(window);
        std::int64_t ticks = window + window / 4;
        for (std::int64_t filled = 0; filled < ticks; ++filled) {
            record(*store);
        }
        return store;
    }

    void record(PlotStore& store) {
        ++tick;
        for (std::size_t line = 0; line < samples.size(); ++line) {
            samples[line].second = std::sin(static_cast<double>(tick + line) * 0.01) * 100.0;
        }
        store.record(samples);
    }

    QTemporaryDir folder;
    std::vector<PlotStore::Sample> samples = [] {
        std::vector<PlotStore::Sample> lines;
        for (std::size_t line = 0; line < PlotStore::maxSeries; ++line) {
            lines.emplace_back("AI " + std::to_string(line) + " \u00B7 Zone temperature", 0.0);
        }
        return lines;
    }();
    std::int64_t tick = 0;
};

// One sample tick of 16 lines in the steady state (trims included, publishing left to a timer).
void recordTick(benchmark::State& state) {
    PlotBench bench;
    auto store = bench.fullStore(state.range(0));
    for (auto _ : state) {
        bench.record(*store);
    }
    state.SetItemsProcessed(state.iterations() * PlotStore::maxSeries);
}
BENCHMARK(recordTick)->Arg(500)->Arg(5000);

// A tick followed by a publish of 16 full windows: windowing, statistics, thinning, comparison.
void tickAndPublish(benchmark::State& state) {
    PlotBench bench;
    auto store = bench.fullStore(state.range(0));
    for (auto _ : state) {
        bench.record(*store);
        store->publish();
    }
    state.counters["pointsPublished"] = static_cast<double>(store->series().front().points.size());
}
BENCHMARK(tickAndPublish)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
