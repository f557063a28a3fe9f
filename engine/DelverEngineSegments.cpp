// Reassembly of segmented ComplexACKs, acknowledged window by window.

#include <algorithm>

#include "engine/DelverEngine.h"
#include "engine/EngineInternals.h"
#include "engine/OutgoingDatagrams.h"

namespace delver {

namespace {

constexpr std::uint8_t largestWindow = 127;

}  // namespace

void DelverEngine::receiveSegment(const TransactionPtr& transaction, const APDU::ComplexACK& ack) {
    const APDU::Segment& segment = *ack.segment;
    if (!transaction->receiving) {
        // An answer is taken up from its first segment only; the timer runs on meanwhile.
        if (segment.sequence != 0) {
            return;
        }
        transaction->receiving = true;
        transaction->window = std::clamp<std::uint8_t>(segment.window, 1, largestWindow);
    }
    if (segment.sequence != transaction->nextSequence) {
        // Names the last segment taken in order, so the device resends from the one after it.
        sendSegmentACK(transaction, static_cast<std::uint8_t>(transaction->nextSequence - 1), true);
        armTimer(transaction);
        return;
    }
    // Checked before appending, so the limit bounds what is held.
    if (transaction->segments.size() + ack.data.size() > maxSegmentedAnswer) {
        finish(transaction, RequestFailure::malformed());
        return;
    }
    transaction->segments.insert(transaction->segments.end(), ack.data.begin(), ack.data.end());
    ++transaction->nextSequence;
    ++transaction->unacknowledged;

    if (segment.moreFollows) {
        if (segment.sequence == 0 || transaction->unacknowledged >= transaction->window) {
            sendSegmentACK(transaction, segment.sequence, false);
        }
        armTimer(transaction);
        return;
    }
    sendSegmentACK(transaction, segment.sequence, false);
    finish(transaction, Response::complex(std::move(transaction->segments)));
}

void DelverEngine::sendSegmentACK(const TransactionPtr& transaction, std::uint8_t sequence,
                                  bool negative) {
    send(OutgoingDatagrams::segmentACK(transaction->device, transaction->invokeID, sequence,
                                       transaction->window, negative),
         transaction->device.endpoint);
    transaction->unacknowledged = 0;
}

}  // namespace delver
