// Requests per second through the engine, and the CPU time each costs, against a device on
// loopback that answers every request at once with a Simple-ACK. Each request is encoded as the
// typed requests encode theirs, straight into its datagram.
//
// It opens UDP sockets, so it runs only inside a network namespace made for it:
//   scripts/in-netns.sh build/bench/bench_engine_requests
// Counters: "requests/s" (wall clock), and "cpu_us/request": the CPU time of the whole process
// less the answering device's thread, per request (the engine's thread, the callback thread and
// the caller).

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/DelverEngine.h"
#include "engine/RequestDatagram.h"
#include "protocol/ServiceCodecProperty.h"
#include "tests/engine/support/EngineRecorder.h"

namespace {

using namespace delver;

constexpr std::uint32_t loopback = IPEndpoint::loopbackAddress;
constexpr std::uint16_t enginePort = 47808;

double cpuSeconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Answers each confirmed request (BVLL, NPDU with or without a destination, APDU) with a
// Simple-ACK of its invoke id, at once.
class AnsweringDevice {
  public:
    AnsweringDevice() {
        descriptor_ = socket(AF_INET, SOCK_DGRAM, 0);
        const int buffer = 8 << 20;
        setsockopt(descriptor_, SOL_SOCKET, SO_RCVBUF, &buffer, sizeof buffer);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_addr.s_addr = htonl(loopback);
        bind(descriptor_, reinterpret_cast<sockaddr*>(&local), sizeof local);
        socklen_t length = sizeof local;
        getsockname(descriptor_, reinterpret_cast<sockaddr*>(&local), &length);
        endpoint_ = IPEndpoint{loopback, ntohs(local.sin_port)};
        thread_ = std::thread([this] { run(); });
    }
    ~AnsweringDevice() {
        ending_ = true;
        thread_.join();
        close(descriptor_);
    }
    IPEndpoint endpoint() const { return endpoint_; }
    double cpuSeconds() const { return cpu_.load(); }

  private:
    void run() {
        std::uint8_t buffer[2048];
        while (!ending_) {
            pollfd entry{descriptor_, POLLIN, 0};
            if (poll(&entry, 1, 50) <= 0) {
                continue;
            }
            sockaddr_in from{};
            socklen_t length = sizeof from;
            const ssize_t count = recvfrom(descriptor_, buffer, sizeof buffer, 0,
                                           reinterpret_cast<sockaddr*>(&from), &length);
            if (count < 10) {
                continue;
            }
            std::size_t apdu = 6;
            if (buffer[5] & 0x20) {
                apdu += 3 + buffer[8] + 1;
            }
            if (apdu + 3 > static_cast<std::size_t>(count)) {
                continue;
            }
            // BVLL unicast, length 9, NPDU v1, Simple-ACK, invoke id, service.
            const std::uint8_t answer[] = {
                0x81, 0x0A, 0x00, 0x09, 0x01, 0x00, 0x20, buffer[apdu + 2], buffer[apdu + 3]};
            sendto(descriptor_, answer, sizeof answer, 0, reinterpret_cast<sockaddr*>(&from),
                   length);
            cpu_ = ::cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        }
    }

    int descriptor_ = -1;
    IPEndpoint endpoint_;
    std::atomic<bool> ending_{false};
    std::atomic<double> cpu_{0};
    std::thread thread_;
};

// Counts completions and lets the caller wait for a number of them.
class Completions {
  public:
    DelverEngine::Completion completion() {
        return [this](DelverEngine::Result) {
            {
                std::lock_guard lock(mutex_);
                ++done_;
            }
            changed_.notify_one();
        };
    }
    void waitFor(std::uint64_t count) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return done_ >= count; });
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::uint64_t done_ = 0;
};

// ReadProperty of (device, 1234) object-name, written into its datagram as the typed requests
// write it, for each request anew.
RequestDatagram readName(const DeviceAddress& device) {
    return RequestDatagram::writeShort<ServiceCodec::maxReadPropertySize>(
        device, ConfirmedService::readProperty, [](auto data) {
            return ServiceCodec::encodeReadProperty(ObjectID{ObjectType::device, 1234},
                                                    {PropertyID::objectName, std::nullopt}, data);
        });
}

// `inFlight` devices behind the answering endpoint (routed addresses, so that each may have a
// request outstanding); each iteration is one round of one request per device.
void requests(benchmark::State& state) {
    const auto inFlight = static_cast<std::uint32_t>(state.range(0));
    AnsweringDevice device;
    DelverEngine engine(DelverEngine::Configuration(enginePort, 3.0, 0),
                        std::make_shared<test::QueueExecutor>());
    engine.start();
    std::vector<DeviceAddress> devices;
    for (std::uint32_t n = 0; n < inFlight; ++n) {
        devices.push_back(
            inFlight == 1 ? DeviceAddress{device.endpoint(), std::nullopt}
                          : DeviceAddress{device.endpoint(), NetworkAddress{1, {std::uint8_t(n)}}});
    }
    Completions completions;
    std::uint64_t sent = 0;
    const double processStart = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    const double deviceStart = device.cpuSeconds();
    for (auto _ : state) {
        for (const auto& address : devices) {
            engine.request(readName(address), completions.completion());
        }
        sent += inFlight;
        completions.waitFor(sent);
    }
    engine.stop();
    const double cpu =
        (cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processStart) - (device.cpuSeconds() - deviceStart);
    state.counters["requests/s"] =
        benchmark::Counter(static_cast<double>(sent), benchmark::Counter::kIsRate);
    state.counters["cpu_us/request"] = 1e6 * cpu / static_cast<double>(sent);
}
BENCHMARK(requests)->Arg(1)->Arg(16)->Arg(128)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
