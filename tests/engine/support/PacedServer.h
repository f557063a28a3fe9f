#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "protocol/Bytes.h"
#include "tests/engine/support/FakeDevice.h"

namespace delver::test {

// A device script that answers every confirmed request with a segmented ComplexACK at its own
// pace, one segment at a time: segment 0 `delay` after the request, then each next segment
// `delay` after the SegmentACK of the one before. It proposes window 1, so the engine
// acknowledges every segment, and it stops as soon as the engine stops acknowledging. Requests
// with different invoke ids (devices behind one router) are served side by side.
class PacedServer {
  public:
    // The service data of segment `index`, or nothing when the answer has no such segment; the
    // segment before the first nothing is the last one.
    using Chunks = std::function<std::optional<Bytes>(std::size_t index)>;

    PacedServer(Chunks chunks, std::chrono::milliseconds delay);

    FakeDevice::Script script();
    // Segments sent so far, over all requests.
    std::size_t segmentsSent() const;

  private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace delver::test
