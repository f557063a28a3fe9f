#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "protocol/Bytes.h"
#include "tests/engine/support/FakeDevice.h"

namespace delver::test {

// A device script that answers a confirmed request with a segmented Complex-ACK the way a
// server does: segment 0 first, then, after each SegmentACK, as many segments as the client's
// actual window allows, starting after the one acknowledged (a negative ACK makes it go back).
class SegmentedServer {
  public:
    SegmentedServer(std::vector<Bytes> chunks, std::uint8_t proposedWindow);

    FakeDevice::Script script();

  private:
    struct State;
    std::shared_ptr<State> state_;
};

// A SegmentACK as the fake device received it.
struct ReceivedSegmentACK {
    std::uint8_t invokeID = 0;
    std::uint8_t sequence = 0;
    std::uint8_t window = 0;
    bool negative = false;
    friend bool operator==(const ReceivedSegmentACK&, const ReceivedSegmentACK&) = default;
};

// The SegmentACKs among received datagrams (APDU type 4, laid out as the standard fixes it).
std::vector<ReceivedSegmentACK> segmentACKsIn(const std::vector<ReceivedDatagram>& received);

}  // namespace delver::test
