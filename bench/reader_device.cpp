// Reading a whole device through the DeviceReader: the object list of a simulated device with
// 5,000 analog inputs, then the name, value, units and status flags of every object, 20 objects
// per step as the object table reads them. The device answers each request after a fixed delay
// (the argument, in milliseconds), and refuses an answer longer than its maximum APDU with Abort
// segmentation-not-supported, as a device without segmentation does.
//
// It opens UDP sockets, so it runs only inside a network namespace made for it:
//   scripts/in-netns.sh build/bench/bench_reader_device
// Counters per reading of the device:
//   requests      confirmed requests the device received
//   lower_bound   answer bytes fetched / the device's maximum APDU, rounded up: no reader could
//                 do with fewer requests
//   over_bound    requests / lower_bound
//   per_object    wall-clock time per object

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <future>
#include <memory>
#include <thread>

#include "engine/CallbackExecutor.h"
#include "engine/DelverEngine.h"
#include "engine/DeviceReader.h"
#include "protocol/DecodingError.h"
#include "protocol/ServiceCodecProperty.h"
#include "protocol/ServiceCodecPropertyMultiple.h"
#include "tests/engine/support/FakeDevice.h"

namespace {

using namespace delver;

constexpr std::uint16_t enginePort = 47808;
constexpr std::uint32_t objectCount = 5000;
constexpr std::uint32_t deviceInstance = 77;
constexpr std::uint32_t maxAPDU = 1476;

// An io_context on a thread of its own: the reader's coroutines run here.
class Worker {
  public:
    Worker() : guard_(asio::make_work_guard(context_)), thread_([this] { context_.run(); }) {}
    ~Worker() {
        guard_.reset();
        thread_.join();
    }
    asio::any_io_executor executor() { return context_.get_executor(); }

  private:
    asio::io_context context_;
    asio::executor_work_guard<asio::io_context::executor_type> guard_;
    std::thread thread_;
};

// Callbacks run on a thread of their own, as on the application's main thread.
class WorkerCallbacks : public CallbackExecutor {
  public:
    explicit WorkerCallbacks(asio::any_io_executor executor) : executor_(std::move(executor)) {}
    void post(std::function<void()> work) override { asio::post(executor_, std::move(work)); }

  private:
    asio::any_io_executor executor_;
};

// The simulated device's answers, made with the program's own codecs (this measures the
// reader, not the codecs).
class SimulatedDevice {
  public:
    explicit SimulatedDevice(std::chrono::milliseconds delay) {
        device_.setScript([this, delay](const test::ReceivedDatagram& datagram) {
            std::vector<test::Reply> replies;
            if (auto apdu = answer(datagram.bytes)) {
                replies.push_back({std::move(*apdu), delay});
            }
            return replies;
        });
    }

    IPEndpoint endpoint() const { return device_.endpoint(); }
    std::size_t requests() const { return requests_.load(); }
    std::size_t answerBytes() const { return answerBytes_.load(); }
    void resetCounts() {
        requests_ = 0;
        answerBytes_ = 0;
    }

  private:
    static BACnetValue valueOf(ObjectID object, PropertyReference reference) {
        switch (reference.property.rawValue()) {
            case 77:
                return BACnetValue::characterString("AI " + std::to_string(object.instance()) +
                                                    " Zone Temperature");
            case 85:
                return BACnetValue::real(20.0f + static_cast<float>(object.instance() % 50) / 10);
            case 117:
                return BACnetValue::enumerated(62);  // degrees-celsius
            case 111:
                return BACnetValue::bitString(BitString{std::vector<bool>(4, false)});
            default:
                return BACnetValue::null();
        }
    }

    static std::vector<BACnetValue> objectList(std::optional<std::uint32_t> index) {
        if (index && *index == 0) {
            return {BACnetValue::unsignedInteger(objectCount + 1)};
        }
        const auto element = [](std::uint32_t i) {
            return i == 1 ? BACnetValue::objectID(ObjectID(ObjectType::device, deviceInstance))
                          : BACnetValue::objectID(ObjectID(ObjectType::analogInput, i - 1));
        };
        if (index) {
            return {element(*index)};
        }
        std::vector<BACnetValue> all;
        for (std::uint32_t i = 1; i <= objectCount + 1; ++i) {
            all.push_back(element(i));
        }
        return all;
    }

    std::optional<Bytes> answer(const Bytes& datagram) {
        const auto offset = test::FakeDevice::apduOffset(datagram);
        if (!offset || datagram.size() < *offset + 4 || (datagram[*offset] & 0xF0) != 0) {
            return std::nullopt;
        }
        ++requests_;
        const std::uint8_t invokeID = datagram[*offset + 2];
        const std::uint8_t service = datagram[*offset + 3];
        const ByteView data = ByteView(datagram).subspan(*offset + 4);
        Bytes serviceData;
        try {
            if (service == 12) {
                const auto request = ServiceCodec::decodeReadProperty(data);
                serviceData = ServiceCodec::encodeReadPropertyAck(
                    request.object, request.reference,
                    request.reference.property == PropertyID::objectList
                        ? objectList(request.reference.arrayIndex)
                        : std::vector<BACnetValue>{valueOf(request.object, request.reference)});
            } else if (service == 14) {
                std::vector<ReadAccessResult> results;
                for (const auto& access : ServiceCodec::decodeReadPropertyMultiple(data)) {
                    ReadAccessResult result{access.object, {}};
                    for (const auto& reference : access.properties) {
                        result.results.push_back(
                            {reference, PropertyResult::Outcome::value(
                                            reference.property == PropertyID::objectList
                                                ? objectList(reference.arrayIndex)
                                                : std::vector<BACnetValue>{
                                                      valueOf(access.object, reference)})});
                    }
                    results.push_back(std::move(result));
                }
                serviceData = ServiceCodec::encodeReadPropertyMultipleAck(results);
            } else {
                return std::nullopt;
            }
        } catch (const BACnetDecodingError&) {
            return std::nullopt;
        }
        Bytes apdu;
        if (3 + serviceData.size() > maxAPDU) {
            apdu = {0x71, invokeID, 0x04};  // Abort from the server: segmentation-not-supported
        } else {
            answerBytes_ += 3 + serviceData.size();
            apdu = {0x30, invokeID, service};  // Complex-ACK
            apdu.insert(apdu.end(), serviceData.begin(), serviceData.end());
        }
        // BVLL original-unicast-NPDU with its length, NPDU version 1 without addresses.
        const std::size_t length = 6 + apdu.size();
        Bytes out{
            0x81, 0x0A, static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length),
            0x01, 0x00};
        out.insert(out.end(), apdu.begin(), apdu.end());
        return out;
    }

    std::atomic<std::size_t> requests_{0};
    std::atomic<std::size_t> answerBytes_{0};
    test::FakeDevice device_;
};

// Everything the model would read to fill the object table.
asio::awaitable<std::size_t> readDevice(std::shared_ptr<DeviceReader> reader) {
    const auto objects = co_await reader->readObjectList();
    std::size_t rows = 0;
    for (std::size_t first = 1; first < objects.size(); first += 20) {
        std::vector<ReadAccessSpec> accesses;
        for (std::size_t i = first; i < std::min(first + 20, objects.size()); ++i) {
            accesses.push_back({objects[i],
                                {{PropertyID::objectName, std::nullopt},
                                 {PropertyID::presentValue, std::nullopt},
                                 {PropertyID::units, std::nullopt},
                                 {PropertyID::statusFlags, std::nullopt}}});
        }
        rows += (co_await reader->readPropertyMultiple(std::move(accesses))).size();
    }
    co_return rows;
}

void readWholeDevice(benchmark::State& state) {
    Worker worker;
    auto callbacks = std::make_shared<WorkerCallbacks>(worker.executor());
    auto engine =
        std::make_shared<DelverEngine>(DelverEngine::Configuration(enginePort, 3.0, 0), callbacks);
    engine->start();
    SimulatedDevice device{std::chrono::milliseconds(state.range(0))};
    const DiscoveredDevice discovered{
        deviceInstance, DeviceAddress{device.endpoint(), std::nullopt}, maxAPDU, 3, 7};

    std::size_t requests = 0;
    std::size_t answerBytes = 0;
    for (auto _ : state) {
        device.resetCounts();
        // A reader of its own each time: what one reader learns it keeps.
        auto reader = DeviceReader::create(engine, discovered, worker.executor());
        auto rows = asio::co_spawn(reader->executor(), readDevice(reader), asio::use_future).get();
        if (rows != objectCount) {
            state.SkipWithError("not every object was read");
            break;
        }
        requests += device.requests();
        answerBytes += device.answerBytes();
    }
    engine->stop();

    const double iterations = static_cast<double>(state.iterations());
    const double lowerBound = std::ceil(static_cast<double>(answerBytes) / iterations / maxAPDU);
    state.counters["requests"] = static_cast<double>(requests) / iterations;
    state.counters["lower_bound"] = lowerBound;
    state.counters["over_bound"] = static_cast<double>(requests) / iterations / lowerBound;
    state.counters["per_object"] = benchmark::Counter(
        objectCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(readWholeDevice)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(2)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
