/*
 * Serves segmented answers one segment per SegmentACK, keyed by invoke id, through a State shared
 * by the server and every script it hands out. The device thread runs the script while the test
 * thread may read segmentsSent, so both go through State's mutex. Each call parses the APDU and
 * either starts an answer at segment 0 or moves past the segment just acknowledged.
 */
#include "tests/engine/support/PacedServer.h"

#include <map>
#include <mutex>

#include "tests/engine/support/Answers.h"

namespace delver::test {

struct PacedServer::State {
    mutable std::mutex mutex;
    Chunks chunks;
    std::chrono::milliseconds delay;
    // Per invoke id: the absolute index of the segment sent last.
    std::map<std::uint8_t, std::size_t> lastSent;
    std::size_t sent = 0;

    // Segment `index` of the answer under `invokeID`, when there is one.
    std::optional<Reply> segment(std::uint8_t invokeID, std::size_t index) {
        // chunks is asked twice per segment: for its data, then for index + 1 to set the
        // more-follows flag.
        const auto data = chunks(index);
        if (!data) {
            return std::nullopt;
        }
        const bool more = chunks(index + 1).has_value();
        // A repeated request overwrites this, so the answer starts over at segment 0.
        lastSent[invokeID] = index;
        ++sent;
        // The sequence number is the index modulo 256; window 1 makes the client acknowledge each
        // segment.
        return Reply{answer::segment(invokeID, static_cast<std::uint8_t>(index), 1, more, *data),
                     delay};
    }
};

PacedServer::PacedServer(Chunks chunks, std::chrono::milliseconds delay)
    : state_(std::make_shared<State>()) {
    state_->chunks = std::move(chunks);
    state_->delay = delay;
}

FakeDevice::Script PacedServer::script() {
    // The lambda holds the shared_ptr, so State lives as long as any copy of the script does.
    return [state = state_](const ReceivedDatagram& datagram) {
        std::lock_guard lock(state->mutex);
        std::vector<Reply> replies;
        const auto offset = FakeDevice::apduOffset(datagram.bytes);
        // apdu[2] is read below, so shorter datagrams and ones without an APDU get no reply.
        if (!offset || datagram.bytes.size() < *offset + 3) {
            return replies;
        }
        const ByteView apdu = ByteView(datagram.bytes).subspan(*offset);
        std::optional<Reply> reply;
        if ((apdu[0] & 0xF0) == 0x00 && apdu.size() >= 4) {  // a request: segment 0
            reply = state->segment(apdu[2], 0);
        } else if ((apdu[0] & 0xF0) == 0x40) {  // SegmentACK of the segment sent last
            const auto last = state->lastSent.find(apdu[1]);
            // Only a positive ACK (0x02 bit clear) naming the segment sent last advances; an
            // unknown invoke id, a negative ACK or an older sequence gets no reply, which ends the
            // answer.
            if (last != state->lastSent.end() && (apdu[0] & 0x02) == 0 &&
                apdu[2] == static_cast<std::uint8_t>(last->second)) {
                // After the last segment chunks(last + 1) is nothing, so the final ACK is answered
                // with silence.
                reply = state->segment(apdu[1], last->second + 1);
            }
        }
        if (reply) {
            replies.push_back(std::move(*reply));
        }
        return replies;
    };
}

std::size_t PacedServer::segmentsSent() const {
    std::lock_guard lock(state_->mutex);
    return state_->sent;
}

}  // namespace delver::test
