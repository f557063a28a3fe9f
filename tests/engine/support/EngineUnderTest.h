#pragma once

#include <chrono>

#include "engine/DelverEngine.h"
#include "tests/engine/support/EngineRecorder.h"
#include "tests/engine/support/FakeDevice.h"

namespace delver::test {

using namespace std::chrono_literals;

constexpr std::uint16_t bacnetPort = 47808;

// An engine whose events and completions are recorded. The recorder outlives the engine, so the
// completions that stopping posts are recorded too.
struct EngineUnderTest {
    explicit EngineUnderTest(
        DelverEngine::Configuration configuration = DelverEngine::Configuration(bacnetPort, 0.5, 0),
        EngineLimits limits = EngineLimits{})
        : engine(configuration, recorder.executor(), limits) {
        engine.setOnEvent(recorder.eventHandler());
    }

    // Where the engine listens on loopback.
    IPEndpoint localEndpoint() const { return IPEndpoint{loopback, bacnetPort}; }

    // Lets everything the engine has done so far reach the recorder.
    void settle() {
        engine.isRunning();
        recorder.drain();
    }

    EngineRecorder recorder;
    DelverEngine engine;
};

}  // namespace delver::test
