// From Start to every device ready: the application model with its engine and readers against
// simulated devices (tests/app/support/DeviceFarm.h) that answer each request after a fixed
// delay. Found by one Who-Is to the farm, then read as the model reads them: identity, object
// list, rows in batches of 20.
//
// It opens UDP sockets, so it runs only inside a network namespace made for it:
//   scripts/in-netns.sh build/bench/bench_model_discovery
// Arguments: devices, objects per device (device object included), answer delay in ms, and the
// spacing of the devices' I-Ams in µs (device k answers the Who-Is k spacings after it). Each
// device is on a loopback address of its own. Counters per run:
//   requests        confirmed requests all devices received
//   lower_bound     answer octets fetched / the maximum APDU, rounded up, per device, summed:
//                   no reader could do with fewer requests
//   over_bound      requests / lower_bound
//   slowest_serial  the busiest device's requests × the answer delay: how long that device
//                   alone needs when nothing else waits
//   over_serial     wall time / slowest_serial (1.0 is the ideal; devices are read side by
//                   side, so many devices should take little more than the slowest one)
//   own_time        the latest a device could be done by itself: its I-Am's moment plus its
//                   requests × the answer delay, the largest over the devices
//   over_own        wall time / own_time (1.0 is the ideal)
//   found_ms        from Start until every device is listed (Start, Who-Is and the I-Ams)
//   main_us_per_request  the main thread's processor time per request (the model, its log,
//                   every completion and event), in µs
//
// BM_IAmBurstListed: a large site's I-Ams, through the engine into the main window; its counters
// are described with it.
//
// BM_FarmAnswerDelay: how late farm devices' answers are, beyond their answer delay, as a plain
// socket sees them (over_delay_us the median, over_delay_p90_us the 90th percentile). A busy
// machine delays the farm's thread too: measure under `chrt -f 10` for the farm's own part.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/DelverModel.h"
#include "app/SettingsStore.h"
#include "bench/support/OffscreenApplication.h"
#include "bench/support/ShownModel.h"
#include "bench/support/StallMeter.h"
#include "tests/app/support/DeviceFarm.h"

namespace delver {
namespace {

// An offscreen application (with widgets, for the burst's main window) and a settings folder of
// its own, made once inside the namespace and left to the end of the process.
void ensureApplication() {
    static char name[] = "bench_model_discovery";
    bench::offscreenApplication(name);
}

double threadSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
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
    options.iAmSpacing = std::chrono::microseconds(state.range(3));
    // Each device a host of its own, as on a site of IP devices: the engine gives one host only
    // a share of the invoke ids.
    options.addresses = static_cast<std::uint32_t>(devices);
    test::DeviceFarm farm(options);
    QTemporaryDir folder;

    std::size_t requestsBefore = 0;
    std::size_t octetsBefore = 0;
    std::vector<std::size_t> perDeviceBefore(devices, 0);
    double requests = 0;
    double lowerBound = 0;
    double slowestSerial = 0;
    double ownTime = 0;
    double mainThread = 0;
    double wall = 0;
    double found = 0;
    std::size_t notReady = 0;
    for (auto _ : state) {
        DelverModel model(SettingsStore(folder.filePath("settings.ini")), DelverModel::Timings{});
        model.setTimeoutMs(30'000);
        model.setRefreshSeconds(0);
        model.setAddressText(farm.whoIsEndpoint().description());
        const auto begin = std::chrono::steady_clock::now();
        const double mainBegin = threadSeconds();
        if (!bench::startAndDiscover(model, state)) {
            return;
        }
        bool listed = false;
        const auto settled = [&] {
            if (bench::everyDeviceSettled(model, devices)) {
                return true;
            }
            if (!listed && model.devices().size() == devices) {
                listed = true;
                found +=
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
            }
            return false;
        };
        if (!bench::runUntil(settled, std::chrono::minutes(10), state,
                             "the devices were not read within 10 minutes")) {
            return;
        }
        const auto end = std::chrono::steady_clock::now();
        mainThread += threadSeconds() - mainBegin;
        wall += std::chrono::duration<double>(end - begin).count();
        for (const DeviceEntry& device : model.devices()) {
            notReady += device.status.isReady() ? 0 : 1;
        }
        model.stop();

        std::size_t slowest = 0;
        double latestOwn = 0;
        const double delaySeconds = std::chrono::duration<double>(delay).count();
        for (std::size_t k = 0; k < devices; ++k) {
            const std::size_t now = farm.requestsOf(k);
            const std::size_t asked = now - perDeviceBefore[k];
            slowest = std::max(slowest, asked);
            const double iAmAt =
                std::chrono::duration<double>(options.iAmSpacing).count() * static_cast<double>(k);
            latestOwn = std::max(latestOwn, iAmAt + static_cast<double>(asked) * delaySeconds);
            perDeviceBefore[k] = now;
        }
        ownTime += latestOwn;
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
    state.counters["own_time"] = ownTime / runs;
    state.counters["over_own"] = ownTime > 0 ? wall / ownTime : 0;
    state.counters["found_ms"] = found * 1000 / runs;
    state.counters["main_us_per_request"] = requests > 0 ? mainThread * 1e6 / requests : 0;
}

BENCHMARK(BM_StartToEveryDeviceReady)
    ->ArgNames({"devices", "objects", "delay_ms", "iam_us"})
    ->Args({1, 50, 10, 200})
    ->Args({100, 50, 10, 200})
    ->Args({1000, 50, 10, 200})
    ->Args({1000, 50, 0, 20})
    ->Args({1, 5000, 2, 200})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);

// ReadProperty of the device's name to 8 farm devices, one every 300 µs, from a plain socket,
// again and again; each answer should come back after the answer delay, not later, whatever else
// the farm has waiting.
void BM_FarmAnswerDelay(benchmark::State& state) {
    constexpr std::size_t askedDevices = 8;
    test::DeviceFarm::Options options;
    options.devices = askedDevices;
    options.answerDelay = std::chrono::milliseconds(state.range(0));
    test::DeviceFarm farm(options);
    const int socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP);
    const timeval patience{5, 0};
    ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    // The kernel stamps each answer when it arrives, so the sending loop's own time does not
    // count as lateness.
    const int on = 1;
    ::setsockopt(socket, SOL_SOCKET, SO_TIMESTAMPNS, &on, sizeof on);
    std::vector<double> late;
    std::uint8_t answer[1500];
    using Clock = std::chrono::system_clock;
    for (auto _ : state) {
        std::vector<Clock::time_point> sent(askedDevices);
        for (std::size_t k = 0; k < askedDevices; ++k) {
            while (k > 0 && Clock::now() - sent[k - 1] < std::chrono::microseconds(300)) {
            }
            const IPEndpoint device = farm.endpointOf(k);
            sockaddr_in to{};
            to.sin_family = AF_INET;
            to.sin_port = htons(device.port);
            to.sin_addr.s_addr = htonl(device.address);
            // BVLL unicast, NPDU expecting a reply, confirmed ReadProperty with invoke id k:
            // the device object's object-name.
            const std::uint32_t object = 8U << 22 | farm.instanceOf(k);
            const std::uint8_t request[] = {0x81,
                                            0x0A,
                                            0x00,
                                            0x11,
                                            0x01,
                                            0x04,
                                            0x00,
                                            0x05,
                                            static_cast<std::uint8_t>(k),
                                            0x0C,
                                            0x0C,
                                            static_cast<std::uint8_t>(object >> 24),
                                            static_cast<std::uint8_t>(object >> 16),
                                            static_cast<std::uint8_t>(object >> 8),
                                            static_cast<std::uint8_t>(object),
                                            0x19,
                                            0x4D};
            sent[k] = Clock::now();
            ::sendto(socket, request, sizeof request, 0, reinterpret_cast<const sockaddr*>(&to),
                     sizeof to);
        }
        for (std::size_t n = 0; n < askedDevices; ++n) {
            iovec data{answer, sizeof answer};
            alignas(cmsghdr) char control[CMSG_SPACE(sizeof(timespec))];
            msghdr message{};
            message.msg_iov = &data;
            message.msg_iovlen = 1;
            message.msg_control = control;
            message.msg_controllen = sizeof control;
            const ssize_t received = ::recvmsg(socket, &message, 0);
            const cmsghdr* stamp = CMSG_FIRSTHDR(&message);
            // The invoke id follows the BVLL, the NPDU and the ComplexACK's first octet.
            if (received < 9 || stamp == nullptr || stamp->cmsg_type != SCM_TIMESTAMPNS) {
                state.SkipWithError("no answer");
                break;
            }
            timespec arrived{};
            std::memcpy(&arrived, CMSG_DATA(stamp), sizeof arrived);
            const Clock::time_point at{std::chrono::duration_cast<Clock::duration>(
                std::chrono::seconds(arrived.tv_sec) + std::chrono::nanoseconds(arrived.tv_nsec))};
            const std::size_t k = answer[7];
            late.push_back(
                std::chrono::duration<double, std::micro>(at - sent.at(k) - options.answerDelay)
                    .count());
        }
    }
    ::close(socket);
    if (!late.empty()) {
        std::sort(late.begin(), late.end());
        state.counters["over_delay_us"] = late[late.size() / 2];
        state.counters["over_delay_p90_us"] = late[late.size() * 9 / 10];
    }
}
BENCHMARK(BM_FarmAnswerDelay)
    ->ArgName("delay_ms")
    ->Arg(1)
    ->Arg(10)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The namespace's count of UDP datagrams dropped for a full receive buffer (RcvbufErrors).
std::uint64_t receiveBufferErrors() {
    std::ifstream snmp("/proc/net/snmp");
    std::string names;
    std::string values;
    std::string line;
    while (std::getline(snmp, line)) {
        if (line.rfind("Udp: ", 0) == 0) {
            (names.empty() ? names : values) = line;
        }
    }
    std::istringstream nameWords(names);
    std::istringstream valueWords(values);
    std::string name;
    std::string value;
    while (nameWords >> name && valueWords >> value) {
        if (name == "RcvbufErrors") {
            return std::stoull(value);
        }
    }
    return 0;
}

// I-Am of device `instance` (below 2^22): max APDU 1476, not segmented, vendor 7.
std::array<std::uint8_t, 20> iAmOf(std::uint32_t instance) {
    return {0x81,
            0x0A,
            0x00,
            0x14,
            0x01,
            0x00,
            0x10,
            0x00,
            0xC4,
            0x02,
            static_cast<std::uint8_t>(instance >> 16),
            static_cast<std::uint8_t>(instance >> 8),
            static_cast<std::uint8_t>(instance),
            0x22,
            0x05,
            0xC4,
            0x91,
            0x00,
            0x21,
            0x07};
}

// A large site answering one Who-Is at once: `devices` distinct devices on 100 loopback
// addresses announce themselves at `per_second` to the running model, through its engine, with
// the main window shown offscreen. The devices never answer the model's reads. Counters per run:
//   listed_10s        devices listed 10 s after the first announcement
//   listed_ms         from the first announcement until every device is listed (0: not within
//                     30 s)
//   longest_stall_ms  the longest time the main thread did not come back to its event loop while
//                     the devices were listed
//   longest_busy_ms   the most processor time the main thread spent between two ticks of a
//                     1 ms timer (the stall less the time other processes had the processor)
//   stop_ms           the main thread's processor time for Stop, the list's new layout included
//   not_listed        devices still missing at the end
//   socket_drops      datagrams the namespace's UDP sockets dropped for a full receive buffer
//                     (the engine's link, or the devices' sockets the model's reads fill)
void BM_IAmBurstListed(benchmark::State& state) {
    ensureApplication();
    const auto devices = static_cast<std::uint32_t>(state.range(0));
    const auto perSecond = static_cast<double>(state.range(1));
    constexpr std::uint32_t hosts = 100;
    double listedIn10s = 0;
    double listedMs = 0;
    double stall = 0;
    double busyStall = 0;
    double stopMs = 0;
    double missing = 0;
    double socketDrops = 0;
    for (auto _ : state) {
        std::vector<int> senders;
        for (std::uint32_t host = 0; host < hosts; ++host) {
            const int socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP);
            sockaddr_in from{};
            from.sin_family = AF_INET;
            from.sin_addr.s_addr = htonl(0x7F000101U + host);
            if (::bind(socket, reinterpret_cast<const sockaddr*>(&from), sizeof from) != 0) {
                state.SkipWithError("a device's address could not be bound");
                return;
            }
            senders.push_back(socket);
        }
        bench::ShownModel shown;
        DelverModel& model = shown.model();
        shown.show();
        if (!bench::start(model, state)) {
            return;
        }
        QCoreApplication::processEvents();

        const std::uint64_t dropsBefore = receiveBufferErrors();
        std::atomic<bool> cancelled{false};
        auto meter = std::make_unique<bench::StallMeter>();
        const auto begin = std::chrono::steady_clock::now();
        std::thread flood([&] {
            sockaddr_in to{};
            to.sin_family = AF_INET;
            to.sin_port = htons(47808);
            to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            constexpr std::uint32_t batch = 100;
            for (std::uint32_t first = 0; first < devices && !cancelled; first += batch) {
                std::this_thread::sleep_until(
                    begin +
                    std::chrono::microseconds(static_cast<std::int64_t>(first * 1e6 / perSecond)));
                for (std::uint32_t k = first; k < std::min(devices, first + batch); ++k) {
                    const auto iAm = iAmOf(k);
                    ::sendto(senders[k % hosts], iAm.data(), iAm.size(), 0,
                             reinterpret_cast<const sockaddr*>(&to), sizeof to);
                }
            }
        });
        bool counted10s = false;
        double listedAt = 0;
        // Wakes the loop now and then, so the time limits hold even when nothing happens.
        QTimer wakeUp;
        wakeUp.start(10);
        while (true) {
            // Sleeps until the next event: a spinning main thread would take a core from the
            // engine.
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
            const double elapsed =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
            if (!counted10s && elapsed >= 10) {
                counted10s = true;
                listedIn10s += static_cast<double>(model.devices().size());
            }
            if (model.devices().size() == devices) {
                listedAt = elapsed;
                break;
            }
            if (elapsed > 30) {
                break;
            }
        }
        if (!counted10s) {
            listedIn10s += static_cast<double>(model.devices().size());
        }
        // One more turn, so what was listed is also drawn.
        QCoreApplication::processEvents();
        listedMs += listedAt * 1000;
        stall = std::max(stall, meter->longestMs());
        busyStall = std::max(busyStall, meter->longestBusyMs());
        cancelled = true;
        flood.join();
        missing += static_cast<double>(devices - model.devices().size());
        socketDrops += static_cast<double>(receiveBufferErrors() - dropsBefore);

        const qint64 stopping = bench::threadNanoseconds();
        model.stop();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        stopMs += static_cast<double>(bench::threadNanoseconds() - stopping) / 1e6;
        for (const int socket : senders) {
            ::close(socket);
        }
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["listed_10s"] = listedIn10s / runs;
    state.counters["listed_ms"] = listedMs / runs;
    state.counters["longest_stall_ms"] = stall;
    state.counters["longest_busy_ms"] = busyStall;
    state.counters["stop_ms"] = stopMs / runs;
    state.counters["not_listed"] = missing / runs;
    state.counters["socket_drops"] = socketDrops / runs;
}
BENCHMARK(BM_IAmBurstListed)
    ->ArgNames({"devices", "per_second"})
    ->Args({2'000, 20'000})
#if !defined(__SANITIZE_ADDRESS__)
    // Under the sanitizers (CI runs every benchmark once) the large ones are left out: they
    // measure nothing there and would take minutes.
    ->Args({100'000, 20'000})
    ->Args({100'000, 60'000})
#endif
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace
}  // namespace delver
