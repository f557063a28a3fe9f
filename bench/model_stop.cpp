// Stop with many devices still being read, through the real engine: N devices are found at once
// (handed to the running model as its engine hands an I-Am) and read as the model reads a new
// one; none answers, so their reads wait in the engine (one outstanding per device, up to the
// engine's limit, the rest queued) when Stop comes.
//
// It opens a UDP socket, so it runs only inside a network namespace made for it:
//   scripts/in-netns.sh build/bench/bench_model_stop
// Arguments: devices, and whether the main window is shown offscreen over the model (1) or not
// (0). Counters per run:
//   stop_ms        the main thread's processor time for Stop and the two event-loop turns after
//                  it (the list's new look and layout included when the window is shown)
//   stop_call_ms   the wall-clock time of the Stop call alone: how long the window is frozen by it
//                  (the processor time above does not count waiting for the engine's thread)
//   stop_call_cpu_ms the main thread's processor time in the Stop call alone
//   after_stop_ms  the main thread's processor time in the second after those turns: what Stop
//                  left for later (failed requests' completions, cancelled readers' ends)
//   longest_pass_ms  from Stop to the end of that second, the most processor time the main
//                  thread spent between two ticks of a 1 ms timer: the longest the window stays
//                  frozen by Stop, whatever else the machine runs (the most over the runs)
//   longest_stall_ms the same in wall-clock time, which a busy machine inflates
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>

#include "app/DelverModel.h"
#include "app/SettingsStore.h"
#include "bench/support/FoundDevice.h"
#include "bench/support/OffscreenApplication.h"
#include "bench/support/ShownModel.h"
#include "bench/support/StallMeter.h"
#include "tests/app/support/ModelTestAccess.h"
#include "ui/log/ShowLogSetting.h"
#include "ui/shell/MainWindow.h"

namespace delver {
namespace {

using Access = DelverModelTestAccess;

QApplication& application() {
    static char name[] = "bench_model_stop";
    return bench::offscreenApplication(name);
}

void BM_StopWhileReading(benchmark::State& state) {
    application();
    const auto count = static_cast<std::uint32_t>(state.range(0));
    const bool withWindow = state.range(1) != 0;
    double stop = 0;
    double afterStop = 0;
    double stopCall = 0;
    double stopCallCPU = 0;
    double longestPass = 0;
    double longestStall = 0;
    for (auto _ : state) {
        QTemporaryDir folder;
        SettingsStore settings(folder.filePath("settings.ini"));
        ui::ShowLogSetting showLog(settings);
        DelverModel model(settings, DelverModel::Timings{});
        model.setRefreshSeconds(0);
        std::unique_ptr<ui::MainWindow> window;
        if (withWindow) {
            window = std::make_unique<ui::MainWindow>(model, showLog);
            window->resize(ui::MainWindow::defaultWidth, ui::MainWindow::defaultHeight);
            window->show();
        }
        QCoreApplication::processEvents();
        model.start(false);
        if (!model.isRunning()) {
            state.SkipWithError("the model did not start");
            return;
        }
        for (std::uint32_t k = 0; k < count; ++k) {
            // On loopback addresses nobody listens on: the requests go out, never answered.
            Access::deliver(model, bench::foundDevice(k, 0x7F020000U));
        }
        // The reads go out; the list is drawn.
        bench::runFor(std::chrono::milliseconds(500));
        if (model.devices().size() != count) {
            state.SkipWithError("not every device was listed");
            return;
        }

        const bench::StallMeter meter;
        const qint64 stopping = bench::threadNanoseconds();
        QElapsedTimer call;
        call.start();
        model.stop();
        stopCall += static_cast<double>(call.nsecsElapsed()) / 1e6;
        stopCallCPU += static_cast<double>(bench::threadNanoseconds() - stopping) / 1e6;
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        const qint64 stopped = bench::threadNanoseconds();
        bench::runFor(std::chrono::milliseconds(1000));
        stop += static_cast<double>(stopped - stopping) / 1e6;
        afterStop += static_cast<double>(bench::threadNanoseconds() - stopped) / 1e6;
        longestPass = std::max(longestPass, meter.longestBusyMs());
        longestStall = std::max(longestStall, meter.longestMs());
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["stop_ms"] = stop / runs;
    state.counters["after_stop_ms"] = afterStop / runs;
    state.counters["stop_call_ms"] = stopCall / runs;
    state.counters["stop_call_cpu_ms"] = stopCallCPU / runs;
    state.counters["longest_pass_ms"] = longestPass;
    state.counters["longest_stall_ms"] = longestStall;
}
BENCHMARK(BM_StopWhileReading)
    ->ArgNames({"devices", "window"})
    ->Args({5000, 0})
    ->Args({5000, 1})
#if !defined(__SANITIZE_ADDRESS__)
    // Under the sanitizers (CI runs every benchmark once) the largest are left out: they measure
    // nothing there and would take minutes.
    ->Args({100'000, 0})
    ->Args({100'000, 1})
#endif
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
}  // namespace delver
