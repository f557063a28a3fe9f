#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/DeviceReader.h"
#include "engine/ReaderTask.h"
#include "tests/protocol/HexBytes.h"
#include "tests/reader/support/ReaderHarness.h"
#include "tests/reader/support/ScriptedDevice.h"
#include "tests/reader/support/WireBytes.h"
#include "tests/support/Watchdog.h"

namespace delver::test {

using namespace std::chrono_literals;

// Device 1234 (device object 8 × 2^22 + 1234 = 0x020004D2).
constexpr std::uint32_t deviceInstance = 1234;
constexpr std::uint32_t deviceObject = wire::packed(8, deviceInstance);

// What a device answers for one property in these tests: the property number as an unsigned,
// or for an array element its index.
inline Bytes echoValue(const RequestedProperty& property) {
    return wire::applicationUnsigned(property.index ? *property.index : property.property);
}

// A ReadPropertyMultiple-ACK answering each requested property by `result` (the bytes of one
// result: wire::resultValue or wire::resultError), objects grouped as requested.
inline Bytes multipleAnswer(const ReceivedAPDU& request,
                            const std::function<Bytes(const RequestedProperty&)>& result) {
    Bytes data;
    const auto properties = requestedProperties(request.data);
    std::size_t i = 0;
    while (i < properties.size()) {
        Bytes results;
        const std::uint32_t object = properties[i].object;
        for (; i < properties.size() && properties[i].object == object; ++i) {
            const Bytes one = result(properties[i]);
            results.insert(results.end(), one.begin(), one.end());  // in place, not a copy each
        }
        const Bytes access = wire::accessResult(object, results);
        data.insert(data.end(), access.begin(), access.end());
    }
    return wire::complexACK(request.invokeID, request.service, data);
}

// Every property's value as `echoValue`.
inline Bytes echoResult(const RequestedProperty& property) {
    return property.index
               ? wire::resultValue(property.property, *property.index, echoValue(property))
               : wire::resultValue(property.property, echoValue(property));
}

// A ReadProperty-ACK of `echoValue`.
inline Bytes singleAnswer(const ReceivedAPDU& request) {
    const auto property = requestedProperty(request.data);
    const Bytes data = property.index ? wire::readPropertyAck(property.object, property.property,
                                                              *property.index, echoValue(property))
                                      : wire::readPropertyAck(property.object, property.property,
                                                              echoValue(property));
    return wire::complexACK(request.invokeID, request.service, data);
}

inline std::vector<std::size_t> multipleSizes(const ScriptedDevice& device) {
    std::vector<std::size_t> sizes;
    for (const auto& request : device.requestsFor(ScriptedDevice::readPropertyMultiple)) {
        sizes.push_back(requestedProperties(request.data).size());
    }
    return sizes;
}

// `count` objects of type analog-input 1.. with the given properties each.
inline std::vector<ReadAccessSpec> specsOf(int count, std::vector<std::uint32_t> properties) {
    std::vector<ReadAccessSpec> accesses;
    for (int i = 1; i <= count; ++i) {
        ReadAccessSpec access{ObjectID(ObjectType::analogInput, static_cast<std::uint32_t>(i)), {}};
        for (auto property : properties) {
            access.properties.push_back({PropertyID(property), std::nullopt});
        }
        accesses.push_back(access);
    }
    return accesses;
}

// Cancels `task` and waits until the cancellation has reached the reader's strand, where its next
// check sees it: the cancel is posted there, and a job posted there after it runs after it. A
// device's script calls it before answering, so that the answer cannot resume the reader first.
inline void cancelAndWait(const ReaderTask& task, const DeviceReader::Executor& strand) {
    task.cancel();
    auto reached = std::make_shared<std::promise<void>>();
    auto future = reached->get_future();
    asio::post(strand, [reached] { reached->set_value(); });
    future.wait_for(watchdog(30s));
}

// The end of a reader task as it arrived on the callback executor.
template <typename T>
class OutcomeCatcher {
  public:
    std::function<void(ReaderOutcome<ReaderValue<T>>)> callback() {
        return [promise = promise_](ReaderOutcome<ReaderValue<T>> outcome) {
            promise->set_value(std::move(outcome));
        };
    }
    ReaderOutcome<ReaderValue<T>> wait() {
        auto future = promise_->get_future();
        if (future.wait_for(watchdog(30s)) != std::future_status::ready) {
            throw std::runtime_error("no outcome");
        }
        return future.get();
    }

  private:
    std::shared_ptr<std::promise<ReaderOutcome<ReaderValue<T>>>> promise_ =
        std::make_shared<std::promise<ReaderOutcome<ReaderValue<T>>>>();
};

class ScriptedReaderTest : public testing::Test {
  protected:
    std::shared_ptr<DeviceReader> readerWith(std::uint32_t maxAPDU) {
        return harness.reader(device.discovered(deviceInstance, maxAPDU));
    }

    ReaderHarness harness;
    ScriptedDevice device;
};

}  // namespace delver::test
