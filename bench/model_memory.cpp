// The program's resident memory per listed device: the program's own frame (the model, its engine
// and readers, the main window shown offscreen with its device list and log) against simulated
// devices (tests/app/support/DeviceFarm.h), found by one Who-Is and read as the program reads
// them. Then Stop, which keeps the list, and a new Start, which empties it.
//
// It opens UDP sockets, so it runs only inside a network namespace made for it:
//   scripts/in-netns.sh build/bench/bench_model_memory
// Arguments: devices, objects per device (device object included); each device is a socket of
// the farm's, so the largest case stays below a common limit of 20,000 open files. Counters per
// run, each against the resident memory before Start, read once the program has settled:
//   kb_per_device        with every device listed and read
//   kb_per_device_stopped  after Stop (the list and its rows stay)
//   mb_restarted         after a new Start, its list empty: what the devices left behind
//   kb_heap_per_device   the heap's live blocks with every device listed and read, per device
//   mb_heap_restarted    the heap's live blocks after the new Start, in MB
//   mb_log               the log's text, in MB of UTF-16 (bounded at 2,000,000 characters)
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <QApplication>
#include <chrono>

#include "app/CommunicationLog.h"
#include "app/DelverModel.h"
#include "bench/support/OffscreenApplication.h"
#include "bench/support/ResidentMemory.h"
#include "bench/support/ShownModel.h"
#include "tests/app/support/DeviceFarm.h"

namespace delver {
namespace {

QApplication& application() {
    static char name[] = "bench_model_memory";
    return bench::offscreenApplication(name);
}

// What the heap holds in live blocks, freed memory not counted.
double heapInUse() {
    const struct mallinfo2 heap = ::mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd);
}

constexpr double kB = 1024.0;
constexpr double MB = 1024.0 * 1024.0;

void BM_ResidentMemoryPerDevice(benchmark::State& state) {
    application();
    const auto devices = static_cast<std::size_t>(state.range(0));
    test::DeviceFarm::Options options;
    options.devices = devices;
    options.objectsPerDevice = static_cast<std::size_t>(state.range(1));
    options.iAmSpacing = std::chrono::microseconds(50);
    options.addresses = static_cast<std::uint32_t>(devices);
    test::DeviceFarm farm(options);

    double listed = 0;
    double stopped = 0;
    double restarted = 0;
    double log = 0;
    double heapListed = 0;
    double heapRestarted = 0;
    for (auto _ : state) {
        bench::ShownModel program(bench::ShownModel::Frame::program);
        DelverModel& model = program.model();
        model.setTimeoutMs(30'000);
        model.setAddressText(farm.whoIsEndpoint().description());
        program.show();
        bench::runFor(std::chrono::milliseconds(300));
        const double before = bench::residentBytes();
        const double heapBefore = heapInUse();

        if (!bench::startAndDiscover(model, state) ||
            !bench::runUntil([&] { return bench::everyDeviceSettled(model, devices); },
                             std::chrono::minutes(10), state,
                             "the devices were not read within 10 minutes")) {
            return;
        }
        bench::runFor(std::chrono::milliseconds(1500));
        listed += bench::residentBytes() - before;
        heapListed += heapInUse() - heapBefore;
        log += static_cast<double>(model.output().length()) * 2;

        model.stop();
        bench::runFor(std::chrono::milliseconds(1500));
        stopped += bench::residentBytes() - before;

        model.start(false);
        bench::runFor(std::chrono::milliseconds(1500));
        restarted += bench::residentBytes() - before;
        heapRestarted += heapInUse() - heapBefore;
        model.stop();
    }
    const double runs = static_cast<double>(state.iterations());
    const double count = static_cast<double>(devices);
    state.counters["kb_per_device"] = listed / runs / count / kB;
    state.counters["kb_per_device_stopped"] = stopped / runs / count / kB;
    state.counters["mb_restarted"] = restarted / runs / MB;
    state.counters["kb_heap_per_device"] = heapListed / runs / count / kB;
    state.counters["mb_heap_restarted"] = heapRestarted / runs / MB;
    state.counters["mb_log"] = log / runs / MB;
}

BENCHMARK(BM_ResidentMemoryPerDevice)
    ->ArgNames({"devices", "objects"})
    ->Args({50, 1})
#if !defined(__SANITIZE_ADDRESS__)
    // Under the sanitizers (CI runs every benchmark once) only the smallest: memory under them
    // measures nothing, and the large ones would take minutes.
    ->Args({5000, 1})
    ->Args({5000, 10})
    ->Args({15000, 1})
    ->Args({15000, 10})
#endif
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace
}  // namespace delver
