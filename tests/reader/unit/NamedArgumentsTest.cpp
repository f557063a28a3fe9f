// The reader and the typed requests take callbacks and control requests only by name: a
// temporary made in the call, which g++ 12 destroys twice inside a co_await, does not compile.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/DeviceReader.h"
#include "engine/EngineRequests.h"

namespace delver::test {
namespace {

// A callback that holds shared state, as a lambda capturing a shared pointer does.
struct HoldingCallback {
    // Never built as an object; it only serves as a type for the concepts. The shared pointer
    // member gives it a destructor that releases shared state, so a temporary of it is a case that
    // must be refused like a lambda capturing a shared pointer.
    std::shared_ptr<int> held;
    void operator()(int, int) const {}
};

// True when readObjectList accepts an argument of this kind. Because of std::forward, `Progress&`
// or `const Progress&` passes a named lvalue, and a plain `Progress` passes an rvalue, which
// stands for a temporary written in the call.
template <typename Callback>
concept ObjectListTakes = requires(DeviceReader& reader, Callback&& callback) {
    reader.readObjectList(std::forward<Callback>(callback));
};

// The same test for readTrendLog; the object and the count of 10 are fixed, so only the callback's
// kind decides whether the call compiles.
template <typename Callback>
concept TrendLogTakes = requires(DeviceReader& reader, Callback&& callback) {
    reader.readTrendLog(ObjectID(ObjectType::trendLog, 1), 10, std::forward<Callback>(callback));
};

// Same pattern for the control request: a reference type passes a named request, and a
// non-reference type passes an rvalue.
template <typename Request>
concept DeviceControlTakes = requires(DeviceReader& reader, Request&& request) {
    reader.deviceCommunicationControl(std::forward<Request>(request));
};

template <typename Request>
concept ReinitializeTakes = requires(DeviceReader& reader, Request&& request) {
    reader.reinitializeDevice(std::forward<Request>(request));
};

// Braced requests written in the call, the form that is destroyed twice.
template <typename Reader>
concept TakesBracedControl = requires(Reader& reader) {
    // The concept is a template on Reader, so an ill-formed call makes it false. In a
    // requires-expression outside any template, the same invalid expression would stop the build
    // instead.
    reader.deviceCommunicationControl(
        {DeviceCommunicationControl::Mode::disable, std::uint16_t{5}, std::string("secret")});
};

template <typename Reader>
concept TakesBracedReinitialize = requires(Reader& reader) {
    // The braced list builds a ReinitializeDevice temporary in the call itself, the form that must
    // not compile.
    reader.reinitializeDevice({ReinitializeDevice::State::warmstart, std::string("secret")});
};

// The static EngineRequests calls take the engine and device by value here; only the request's
// kind varies between the true and false cases.
template <typename Request>
concept WriteRequestTakes = requires(std::shared_ptr<DelverEngine> engine, Request&& request,
                                     DeviceAddress device) {
    EngineRequests::writeProperty(engine, std::forward<Request>(request), device);
};

template <typename Request>
concept ControlRequestTakes = requires(std::shared_ptr<DelverEngine> engine, Request&& request,
                                       DeviceAddress device) {
    EngineRequests::deviceCommunicationControl(engine, std::forward<Request>(request), device);
};

template <typename Request>
concept ReinitializeRequestTakes = requires(std::shared_ptr<DelverEngine> engine, Request&& request,
                                            DeviceAddress device) {
    EngineRequests::reinitializeDevice(engine, std::forward<Request>(request), device);
};

// Each concept is evaluated at compile time and stored as a bool. Checking it with EXPECT_EQ
// rather than static_assert reports a changed form by its label at run time instead of stopping
// the build.
TEST(NamedArgumentsTest, TemporariesAreRefusedAndNamedValuesTaken) {
    using Progress = DeviceReader::Progress;
    // `compiles` is what the concept found and `expected` is the wanted answer; `form` names the
    // call shape in the failure message.
    struct Case {
        const char* form;
        bool compiles;
        bool expected;
    };
    // `T&` is a named value; `T` stands for a temporary made in the call.
    const std::vector<Case> cases{
        {"readObjectList(named progress)", ObjectListTakes<Progress&>, true},
        {"readObjectList(named const progress)", ObjectListTakes<const Progress&>, true},
        {"readObjectList(progress temporary)", ObjectListTakes<Progress>, false},
        {"readObjectList(capturing callback temporary)", ObjectListTakes<HoldingCallback>, false},
        {"readTrendLog(named progress)", TrendLogTakes<const Progress&>, true},
        {"readTrendLog(progress temporary)", TrendLogTakes<Progress>, false},
        {"readTrendLog(capturing callback temporary)", TrendLogTakes<HoldingCallback>, false},
        {"deviceCommunicationControl(named)", DeviceControlTakes<const DeviceCommunicationControl&>,
         true},
        {"deviceCommunicationControl(temporary)", DeviceControlTakes<DeviceCommunicationControl>,
         false},
        {"deviceCommunicationControl({braced})", TakesBracedControl<DeviceReader>, false},
        {"reinitializeDevice(named)", ReinitializeTakes<const ReinitializeDevice&>, true},
        {"reinitializeDevice(temporary)", ReinitializeTakes<ReinitializeDevice>, false},
        {"reinitializeDevice({braced})", TakesBracedReinitialize<DeviceReader>, false},
        {"EngineRequests::writeProperty(named)", WriteRequestTakes<const WriteRequest&>, true},
        {"EngineRequests::writeProperty(temporary)", WriteRequestTakes<WriteRequest>, false},
        {"EngineRequests::deviceCommunicationControl(named)",
         ControlRequestTakes<DeviceCommunicationControl&>, true},
        {"EngineRequests::deviceCommunicationControl(temporary)",
         ControlRequestTakes<DeviceCommunicationControl>, false},
        {"EngineRequests::reinitializeDevice(named)",
         ReinitializeRequestTakes<const ReinitializeDevice&>, true},
        {"EngineRequests::reinitializeDevice(temporary)",
         ReinitializeRequestTakes<ReinitializeDevice>, false},
    };
    // Each case is checked on its own, so every form that changed is reported, not only the first.
    for (const auto& c : cases) {
        EXPECT_EQ(c.compiles, c.expected) << c.form;
    }
}

}  // namespace
}  // namespace delver::test
