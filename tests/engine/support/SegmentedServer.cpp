/*
 * Plays the server side of one segmented Complex-ACK at a time, with State shared by every copy of
 * the script. A request resets the exchange and sends segment 0; each SegmentACK moves the
 * acknowledged index forward and sends the next window of segments. segmentACKsIn reads
 * SegmentACKs back out of what FakeDevice recorded, so a test can check what the client
 * acknowledged.
 */
#include "tests/engine/support/SegmentedServer.h"

#include <mutex>

#include "tests/engine/support/Answers.h"

namespace delver::test {

struct SegmentedServer::State {
    std::mutex mutex;
    std::vector<Bytes> chunks;
    std::uint8_t proposedWindow = 1;
    std::uint8_t invokeID = 0;
    // Starts at -1, so an ACK of sequence 0 moves it to 0 and the next window begins at segment 1.
    long acknowledged = -1;  // absolute index of the last segment acknowledged

    Bytes segmentAt(std::size_t index) const {
        // More-follows is set on every segment but the last; the sequence is the index modulo 256.
        return answer::segment(invokeID, static_cast<std::uint8_t>(index), proposedWindow,
                               index + 1 < chunks.size(), chunks[index]);
    }
};

SegmentedServer::SegmentedServer(std::vector<Bytes> chunks, std::uint8_t proposedWindow)
    : state_(std::make_shared<State>()) {
    state_->chunks = std::move(chunks);
    state_->proposedWindow = proposedWindow;
}

FakeDevice::Script SegmentedServer::script() {
    return [state = state_](const ReceivedDatagram& datagram) {
        std::lock_guard lock(state->mutex);
        std::vector<Reply> replies;
        const auto offset = FakeDevice::apduOffset(datagram.bytes);
        // Four APDU octets are required because the SegmentACK branch reads apdu[3].
        if (!offset || datagram.bytes.size() < *offset + 4) {
            return replies;
        }
        const ByteView apdu = ByteView(datagram.bytes).subspan(*offset);
        if ((apdu[0] & 0xF0) == 0x00) {  // the request: segment 0 alone
            // Only one invoke id is tracked; a new request replaces whatever exchange ran before.
            state->invokeID = apdu[2];
            state->acknowledged = -1;
            replies.push_back({state->segmentAt(0)});
        } else if ((apdu[0] & 0xF0) == 0x40) {  // SegmentACK: sequence, actual window
            const std::uint8_t sequence = apdu[2];
            const std::uint8_t window = apdu[3];
            const long base = state->acknowledged;
            // Turns the 8-bit sequence into an absolute index by its forward distance modulo 256:
            // with 255 acknowledged and sequence 2, (2 - 255) & 0xFF is 3, so 258 becomes
            // acknowledged.
            const long difference = (sequence - base) & 0xFF;
            const long acknowledged = base + (difference == 0 ? 0 : difference);
            state->acknowledged = acknowledged;
            // Sends up to window segments after the acknowledged one, stopping at the last chunk:
            // acknowledged 0, window 3 and five chunks send 1, 2 and 3; window 0 sends nothing.
            for (long index = acknowledged + 1;
                 index <= acknowledged + window && index < static_cast<long>(state->chunks.size());
                 ++index) {
                replies.push_back({state->segmentAt(static_cast<std::size_t>(index))});
            }
        }
        return replies;
    };
}

std::vector<ReceivedSegmentACK> segmentACKsIn(const std::vector<ReceivedDatagram>& received) {
    std::vector<ReceivedSegmentACK> acks;
    for (const auto& datagram : received) {
        const auto offset = FakeDevice::apduOffset(datagram.bytes);
        // Only datagrams whose APDU is exactly four octets and of type 4 count; anything longer is
        // skipped.
        if (!offset || datagram.bytes.size() != *offset + 4 ||
            (datagram.bytes[*offset] & 0xF0) != 0x40) {
            continue;
        }
        const auto* apdu = datagram.bytes.data() + *offset;
        // Octet 1 is the invoke id, 2 the sequence, 3 the actual window, and bit 0x02 of octet 0
        // marks a negative ACK.
        acks.push_back({apdu[1], apdu[2], apdu[3], (apdu[0] & 0x02) != 0});
    }
    return acks;
}

}  // namespace delver::test
