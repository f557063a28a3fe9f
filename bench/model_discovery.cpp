// From Start to every device ready: the application model with its engine and readers against
// simulated devices (tests/app/support/DeviceFarm.h) that answer each request after a fixed
// delay. Found by one Who-Is to the farm, then read as the model reads them: identity, object
// list, rows in batches of 20.
//
// It opens UDP sockets, so it runs only inside a network namespace made for it:
//   scripts/in-netns.sh build/bench/bench_model_discovery
// Arguments: devices, objects per device (device object included), answer delay in ms.
// Counters per run:
//   requests        confirmed requests all devices received
//   lower_bound     answer octets fetched / the maximum APDU, rounded up, per device, summed:
//                   no reader could do with fewer requests
//   over_bound      requests / lower_bound
//   slowest_serial  the busiest device's requests × the answer delay: how long that device
//                   alone needs when nothing else waits
//   over_serial     wall time / slowest_serial (1.0 is the ideal; devices are read side by
//                   side, so many devices should take little more than the slowest one)
//   found_ms        from Start until every device is listed (Start, Who-Is and the I-Ams)
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "app/DelverModel.h"
#include "app/SettingsStore.h"
#include "tests/app/support/DeviceFarm.h"

namespace delver {
namespace {

// An offscreen application and a settings folder of its own, made once inside the namespace.
// Both are left to the end of the process: destroying the application from an exit handler
// would run after Qt's own globals are gone.
void ensureApplication() {
    static QGuiApplication* application = nullptr;
    if (application) {
        return;
    }
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    auto* settingsHome = new QTemporaryDir;
    ::setenv("XDG_CONFIG_HOME", settingsHome->path().toLocal8Bit().constData(), 1);
    static int argc = 1;
    static char name[] = "bench_model_discovery";
    static char* argv[] = {name, nullptr};
    application = new QGuiApplication(argc, argv);
}

bool everyDeviceSettled(const DelverModel& model, std::size_t count) {
    if (model.devices().size() != count) {
        return false;
    }
    return std::none_of(model.devices().begin(), model.devices().end(),
                        [](const DeviceEntry& device) { return device.status.isReading(); });
}

void BM_StartToEveryDeviceReady(benchmark::State& state) {
    ensureApplication();
    const auto devices = static_cast<std::size_t>(state.range(0));
    const auto objects = static_cast<std::size_t>(state.range(1));
    const auto delay = std::chrono::milliseconds(state.range(2));
    test::DeviceFarm::Options options;
    options.devices = devices;
    options.objectsPerDevice = objects;
    options.answerDelay = delay;
    test::DeviceFarm farm(options);
    QTemporaryDir folder;

    std::size_t requestsBefore = 0;
    std::size_t octetsBefore = 0;
    std::vector<std::size_t> perDeviceBefore(devices, 0);
    double requests = 0;
    double lowerBound = 0;
    double slowestSerial = 0;
    double wall = 0;
    double found = 0;
    std::size_t notReady = 0;
    for (auto _ : state) {
        DelverModel model(SettingsStore(folder.filePath("settings.ini")), DelverModel::Timings{});
        model.setTimeoutMs(30'000);
        model.setRefreshSeconds(0);
        model.setAddressText(farm.whoIsEndpoint().description());
        const auto begin = std::chrono::steady_clock::now();
        model.start(false);
        if (!model.isRunning()) {
            state.SkipWithError("the model did not start");
            return;
        }
        model.discoverAtAddress();
        // Wakes the loop now and then, so the time limit holds even when nothing happens.
        QTimer watchdog;
        watchdog.start(100);
        bool listed = false;
        while (!everyDeviceSettled(model, devices)) {
            if (!listed && model.devices().size() == devices) {
                listed = true;
                found +=
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
            }
            // Sleeps until the next event: a spinning main thread would take a core from the
            // engine, the readers and the devices.
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
            if (std::chrono::steady_clock::now() - begin > std::chrono::minutes(10)) {
                state.SkipWithError("the devices were not read within 10 minutes");
                return;
            }
        }
        const auto end = std::chrono::steady_clock::now();
        wall += std::chrono::duration<double>(end - begin).count();
        for (const DeviceEntry& device : model.devices()) {
            notReady += device.status.isReady() ? 0 : 1;
        }
        model.stop();

        std::size_t slowest = 0;
        for (std::size_t k = 0; k < devices; ++k) {
            const std::size_t now = farm.requestsOf(k);
            slowest = std::max(slowest, now - perDeviceBefore[k]);
            perDeviceBefore[k] = now;
        }
        const std::size_t octets = farm.answerOctets() - octetsBefore;
        octetsBefore = farm.answerOctets();
        requests += static_cast<double>(farm.totalRequests() - requestsBefore);
        requestsBefore = farm.totalRequests();
        // Each device's answers, spread evenly over the devices.
        const double perDevice = static_cast<double>(octets) / static_cast<double>(devices);
        lowerBound += std::ceil(perDevice / options.maxAPDU) * static_cast<double>(devices);
        slowestSerial +=
            static_cast<double>(slowest) * std::chrono::duration<double>(delay).count();
    }
    if (notReady > 0) {
        state.SkipWithError("some devices did not end ready");
        return;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["requests"] = requests / runs;
    state.counters["lower_bound"] = lowerBound / runs;
    state.counters["over_bound"] = requests / lowerBound;
    state.counters["slowest_serial"] = slowestSerial / runs;
    state.counters["over_serial"] = slowestSerial > 0 ? wall / slowestSerial : 0;
    state.counters["found_ms"] = found * 1000 / runs;
}

BENCHMARK(BM_StartToEveryDeviceReady)
    ->ArgNames({"devices", "objects", "delay_ms"})
    ->Args({1, 50, 10})
    ->Args({100, 50, 10})
    ->Args({1000, 50, 10})
    ->Args({1, 5000, 2})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);

}  // namespace
}  // namespace delver
