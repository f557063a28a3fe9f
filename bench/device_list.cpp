// Many devices found at once: the main window shown offscreen over a running model (its engine
// never opened), and N found-device events posted to the main thread in one go through the
// callback executor the engine posts through, as a flood of I-Ams arrives. Each device is then
// read as the model reads a new one; with no engine its requests end at once as not running,
// which the model ignores.
//
// Counters per run:
//   listed_ms      from the posting until the device list holds every device and has drawn
//   longest_stall  the longest time the main thread did not come back to its event loop (the
//                  lateness of a 1 ms timer): how long the window stayed frozen at most
//   kb_per_device  the growth of the resident memory, per device
//   longest_busy_ms  the most processor time the main thread spent between two such ticks (the
//                  same but for the time other processes had the processor)
//   stop_ms        then Stop, with every device still being read: the main thread's processor
//                  time until the list has its new look and layout and has drawn it
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <memory>

#include "app/DelverModel.h"
#include "app/QtCallbackExecutor.h"
#include "bench/support/FoundDevice.h"
#include "bench/support/OffscreenApplication.h"
#include "bench/support/ResidentMemory.h"
#include "bench/support/ShownModel.h"
#include "bench/support/StallMeter.h"
#include "engine/EngineEvent.h"
#include "tests/app/support/ModelTestAccess.h"
#include "ui/devices/DeviceList.h"
#include "ui/devices/DeviceListModel.h"
#include "ui/devices/DeviceListView.h"

namespace delver {

namespace {

using Access = DelverModelTestAccess;

QApplication& application() {
    static char name[] = "bench_device_list";
    return bench::offscreenApplication(name);
}

// The rows the device list shows.
std::size_t listedRows(const ui::DeviceList& list) {
    return static_cast<std::size_t>(list.view().rows().rowCount());
}

void BM_DevicesFoundAtOnce(benchmark::State& state) {
    application();
    const auto count = static_cast<std::uint32_t>(state.range(0));
    double listed = 0;
    double stall = 0;
    double busyStall = 0;
    double perDevice = 0;
    double stop = 0;
    for (auto _ : state) {
        bench::ShownModel shown;
        DelverModel& model = shown.model();
        shown.show();
        auto* list = shown.window().findChild<ui::DeviceList*>();
        Access::setRunning(model, true);
        const double before = bench::residentBytes() / 1024.0;

        QtCallbackExecutor engineCallbacks;
        bench::StallMeter meter;
        QElapsedTimer clock;
        clock.start();
        for (std::uint32_t k = 0; k < count; ++k) {
            engineCallbacks.post(
                [&model, k] { Access::deliver(model, bench::foundDevice(k, 0x0A000000U)); });
        }
        bool done = false;
        while (!done) {
            QApplication::processEvents();
            done = listedRows(*list) == count;
            if (clock.elapsed() > 600'000) {
                state.SkipWithError("not listed within 10 minutes");
                return;
            }
        }
        // One more turn, so what was listed is also drawn.
        QApplication::processEvents();
        listed += static_cast<double>(clock.nsecsElapsed()) / 1e6;
        stall = std::max(stall, meter.longestMs());
        busyStall = std::max(busyStall, meter.longestBusyMs());
        perDevice += (bench::residentBytes() / 1024.0 - before) / count;

        const qint64 stopping = bench::threadNanoseconds();
        model.stop();
        // The turn's changes to the cards, then the layout and the drawing they cause.
        QApplication::processEvents();
        QApplication::processEvents();
        stop += static_cast<double>(bench::threadNanoseconds() - stopping) / 1e6;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["listed_ms"] = listed / runs;
    state.counters["longest_stall_ms"] = stall;
    state.counters["longest_busy_ms"] = busyStall;
    state.counters["kb_per_device"] = perDevice / runs;
    state.counters["stop_ms"] = stop / runs;
}
BENCHMARK(BM_DevicesFoundAtOnce)
    ->ArgName("devices")
    ->Arg(500)
    ->Arg(2000)
    ->Arg(5000)
#if !defined(__SANITIZE_ADDRESS__)
    // Under the sanitizers (CI runs every benchmark once) the largest is left out: it measures
    // nothing there and would take minutes.
    ->Arg(100'000)
#endif
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace
}  // namespace delver
