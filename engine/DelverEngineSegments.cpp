// Reassembly of segmented ComplexACKs, acknowledged window by window and held to their pace.

#include <algorithm>

#include "engine/DelverEngine.h"
#include "engine/EngineInternals.h"
#include "engine/OutgoingDatagrams.h"

namespace delver {

// Reached from match for a ComplexACK that carries a segment header. The step from the reassembly
// decides everything after this. It can drop the segment, fail the transaction, refuse it as too
// slow, acknowledge it, complete it or re-arm its timer.
void DelverEngine::receiveSegment(const TransactionPtr& transaction, const APDU::ComplexACK& ack) {
    using Outcome = SegmentReassembly::Outcome;
    SegmentReassembly& reassembly = transaction->reassembly;
    const auto now = SegmentReassembly::Clock::now();
    const auto step = reassembly.receive(*ack.segment, ack.data, now);
    // Every early return skips the SegmentACK, so the device gets no acknowledgement for a segment
    // that ended or was ignored.
    switch (step.outcome) {
        case Outcome::ignored:
            return;
        case Outcome::tooLarge:
            finish(transaction, RequestFailure::malformed());
            return;
        case Outcome::tooSlow:
            finish(transaction, RequestFailure::timeout());
            return;
        case Outcome::outOfOrder:
        case Outcome::accepted:
            // Refused like an answer too large: no SegmentACK, the segments that follow find
            // no transaction.
            if (!mayGoOnAsSlow(transaction, now)) {
                finish(transaction, RequestFailure::busy());
                return;
            }
            break;
        case Outcome::complete:
            break;
    }
    // This runs before a complete answer is finished, so the last window is still acknowledged to
    // the device.
    if (step.acknowledge) {
        sendSegmentACK(transaction, *step.acknowledge, step.negative);
    }
    if (step.outcome == Outcome::complete) {
        finish(transaction, Response::complex(reassembly.take()));
        return;
    }
    // Only new data buys time: repeated, out-of-order or empty segments let the timer run on.
    if (step.progressed) {
        armTimer(transaction);
    }
}

// A transaction becomes slow once its reassembly has run longer than answerTimeout. A transaction
// already marked slow always goes on. With a maxOutstanding of 8 and 2 ids kept for new hosts, at
// most 6 answers can be slow at once.
bool DelverEngine::mayGoOnAsSlow(const TransactionPtr& transaction,
                                 std::chrono::steady_clock::time_point now) {
    if (transaction->slow ||
        now - transaction->reassembly.began() < configuration_.answerTimeout()) {
        return true;
    }
    // min keeps the subtraction below from going under zero when more ids are kept than exist.
    const std::size_t kept = std::min(limits_.invokeIDsKeptForNewHosts, maxOutstanding);
    if (slowAnswers_ >= maxOutstanding - kept) {
        return false;
    }
    // A transaction is counted only once. finish decrements slowAnswers_ when slow is set.
    transaction->slow = true;
    ++slowAnswers_;
    return true;
}

void DelverEngine::sendSegmentACK(const TransactionPtr& transaction, std::uint8_t sequence,
                                  bool negative) {
    // The SegmentACK carries the reassembly's current window and the device address with its
    // routed network. It goes to the device's endpoint.
    send(OutgoingDatagrams::segmentACK(transaction->device, transaction->invokeID, sequence,
                                       transaction->reassembly.window(), negative),
         transaction->device.endpoint);
}

}  // namespace delver
