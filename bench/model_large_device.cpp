// One large device read from Start to ready: the application model with its engine and reader
// against a simulated device (tests/app/support/DeviceFarm.h) that answers at once. What counts
// is the main thread's CPU time, which should grow with the objects, not with their square.
// The table variant shows the object table of the device while it is read, as the window does.
//
// It opens UDP sockets, so it runs only inside a network namespace made for it:
//   scripts/in-netns.sh build/bench/bench_model_large_device
// Counters per run:
//   main_cpu_ms     CPU time of the main thread (model, log and, in the table variant, the view)
//   cpu_us_per_obj  the same per object
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <ctime>
#include <memory>

#include "app/DelverModel.h"
#include "app/SettingsStore.h"
#include "bench/support/OffscreenApplication.h"
#include "tests/app/support/DeviceFarm.h"
#include "ui/objects/ObjectTable.h"

namespace delver {
namespace {

void ensureApplication() {
    static char name[] = "bench_model_large_device";
    bench::offscreenApplication(name);
}

double threadCPUSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

void readOneLargeDevice(benchmark::State& state, bool withTable) {
    ensureApplication();
    const auto objects = static_cast<std::size_t>(state.range(0));
    test::DeviceFarm::Options options;
    options.devices = 1;
    options.objectsPerDevice = objects;
    test::DeviceFarm farm(options);
    QTemporaryDir folder;
    double cpu = 0;
    for (auto _ : state) {
        DelverModel model(SettingsStore(folder.filePath("settings.ini")), DelverModel::Timings{});
        model.setTimeoutMs(30'000);
        model.setRefreshSeconds(0);
        model.setAddressText(farm.whoIsEndpoint().description());
        std::unique_ptr<ui::ObjectTable> table;
        if (withTable) {
            table = std::make_unique<ui::ObjectTable>(model);
            table->resize(1000, 700);
            table->show();
        }
        const double begin = threadCPUSeconds();
        const auto wallBegin = std::chrono::steady_clock::now();
        model.start(false);
        if (!model.isRunning()) {
            state.SkipWithError("the model did not start");
            return;
        }
        model.discoverAtAddress();
        QTimer watchdog;
        watchdog.start(100);
        const auto settled = [&model] {
            return model.devices().size() == 1 && !model.devices().front().status.isReading();
        };
        while (!settled()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
            if (std::chrono::steady_clock::now() - wallBegin > std::chrono::minutes(10)) {
                state.SkipWithError("the device was not read within 10 minutes");
                return;
            }
        }
        if (!model.devices().front().status.isReady() ||
            model.devices().front().objects.size() != objects) {
            state.SkipWithError("the device did not end ready with every object");
            return;
        }
        if (table) {
            table->repaint();
        }
        cpu += threadCPUSeconds() - begin;
        model.stop();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["main_cpu_ms"] = cpu * 1000 / runs;
    state.counters["cpu_us_per_obj"] = cpu * 1e6 / runs / static_cast<double>(objects);
}

void BM_OneLargeDeviceModel(benchmark::State& state) {
    readOneLargeDevice(state, false);
}
BENCHMARK(BM_OneLargeDeviceModel)
    ->ArgName("objects")
    ->Arg(2500)
    ->Arg(5000)
#if !defined(__SANITIZE_ADDRESS__)
    // Under the sanitizers (CI runs every benchmark once) the largest are left out.
    ->Arg(10'000)
    ->Arg(20'000)
#endif
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);

void BM_OneLargeDeviceWithTable(benchmark::State& state) {
    readOneLargeDevice(state, true);
}
BENCHMARK(BM_OneLargeDeviceWithTable)
    ->ArgName("objects")
    ->Arg(2500)
    ->Arg(5000)
#if !defined(__SANITIZE_ADDRESS__)
    // Under the sanitizers (CI runs every benchmark once) the largest are left out.
    ->Arg(10'000)
    ->Arg(20'000)
#endif
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);

}  // namespace
}  // namespace delver
