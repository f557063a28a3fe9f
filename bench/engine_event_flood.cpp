// A flood of I-Ams while the owner's thread is busy: what waits for it on the callback executor,
// and the memory that costs. A scripted device sends I-Ams of `devices` distinct devices, each
// `repeats` times, to an engine whose callback executor is held; then the executor is released.
//
// It opens UDP sockets, so it runs only inside a network namespace made for it:
//   scripts/in-netns.sh build/bench/bench_engine_event_flood
// Arguments: devices, repeats, device_limit (0: the engine's default, 1: no limit, as the engine
// was before it had one). Counters per run:
//   waiting_items  items waiting on the held executor once the flood has been taken up
//   backlog_mb     growth of the resident memory over the flood, while the items wait
//   devices_delivered, devices_dropped  found-device events delivered, and counted instead

#include <benchmark/benchmark.h>

#include <limits>
#include <memory>

#include "bench/support/ResidentMemory.h"
#include "engine/DelverEngine.h"
#include "tests/engine/support/FakeDevice.h"
#include "tests/engine/support/GatedExecutor.h"

namespace {

using namespace delver;
using namespace std::chrono_literals;
using test::operator+;

constexpr std::uint16_t enginePort = 47808;

// I-Am of device `instance` (below 2^22): max APDU 1476, segmented-both, vendor 7.
Bytes iAmOf(std::uint32_t instance) {
    return test::hex("81 0A 00 14  01 00  10 00  C4 02") +
           Bytes{static_cast<std::uint8_t>(instance >> 16),
                 static_cast<std::uint8_t>(instance >> 8), static_cast<std::uint8_t>(instance)} +
           test::hex("22 05 C4  91 00  21 07");
}

// A ConfirmedCOVNotification under `invokeID`: the engine answers it with a SimpleACK, so its
// arrival at the device tells that the engine has taken up everything sent before it.
Bytes confirmedCOV(std::uint8_t invokeID) {
    return test::hex("81 0A 00 23  01 04  00 05") + Bytes{invokeID, 0x01} +
           test::hex(
               "09 12  1C 02 00 00 01  2C 00 00 00 0A  39 3C  4E 09 55 2E 44 42 28 00 00 2F 4F");
}

void BM_IAmFloodWhileTheOwnerIsBusy(benchmark::State& state) {
    const auto devices = static_cast<std::uint32_t>(state.range(0));
    const auto repeats = static_cast<std::uint32_t>(state.range(1));
    EngineLimits limits;
    if (state.range(2) == 1) {
        limits.deviceBacklog = std::numeric_limits<std::size_t>::max();
    } else if (state.range(2) > 1) {
        limits.deviceBacklog = static_cast<std::size_t>(state.range(2));
    }
    double waitingItems = 0;
    double backlogMB = 0;
    double delivered = 0;
    double dropped = 0;
    for (auto _ : state) {
        test::FakeDevice flooder;
        const auto executor = std::make_shared<test::GatedExecutor>();
        std::size_t found = 0;
        std::uint64_t countedDevices = 0;
        {
            DelverEngine engine(DelverEngine::Configuration(enginePort), executor, limits);
            engine.setOnEvent([&](const DelverEngine::Event& event) {
                if (std::holds_alternative<DiscoveredDevice>(event)) {
                    ++found;
                } else if (const auto* report = std::get_if<DelverEngine::DroppedEvents>(&event)) {
                    countedDevices += report->devices;
                }
            });
            engine.start();
            executor->hold();
            const double before = bench::residentBytes() / 1048576.0;
            constexpr std::uint32_t batch = 100;
            std::size_t batches = 0;
            const IPEndpoint to{IPEndpoint::loopbackAddress, enginePort};
            for (std::uint32_t round = 0; round < repeats; ++round) {
                for (std::uint32_t first = 0; first < devices; first += batch) {
                    for (std::uint32_t k = first; k < std::min(devices, first + batch); ++k) {
                        flooder.send(iAmOf(k), to);
                    }
                    flooder.send(confirmedCOV(static_cast<std::uint8_t>(batches)), to);
                    ++batches;
                    if (!flooder.waitForReceived(batches, 10s)) {
                        state.SkipWithError("the engine stopped answering");
                        return;
                    }
                }
            }
            engine.isRunning();
            waitingItems = static_cast<double>(executor->waiting());
            backlogMB = bench::residentBytes() / 1048576.0 - before;
            executor->release();
            executor->waitUntilIdle(60s);
            engine.stop();
        }
        delivered = static_cast<double>(found);
        dropped = static_cast<double>(countedDevices);
    }
    state.counters["waiting_items"] = waitingItems;
    state.counters["backlog_mb"] = backlogMB;
    state.counters["devices_delivered"] = delivered;
    state.counters["devices_dropped"] = dropped;
}

BENCHMARK(BM_IAmFloodWhileTheOwnerIsBusy)
    ->ArgNames({"devices", "repeats", "device_limit"})
    ->Args({200'000, 1, 0})
    ->Args({200'000, 1, 1})
    ->Args({2'000, 10, 0})
    ->Args({2'000, 10, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
