// Reassembly of segmented ComplexACKs, acknowledged window by window and held to their pace.

#include "engine/DelverEngine.h"
#include "engine/EngineInternals.h"
#include "engine/OutgoingDatagrams.h"

namespace delver {

void DelverEngine::receiveSegment(const TransactionPtr& transaction, const APDU::ComplexACK& ack) {
    using Outcome = SegmentReassembly::Outcome;
    SegmentReassembly& reassembly = transaction->reassembly;
    const auto step = reassembly.receive(*ack.segment, ack.data, SegmentReassembly::Clock::now());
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
        case Outcome::complete:
            break;
    }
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

void DelverEngine::sendSegmentACK(const TransactionPtr& transaction, std::uint8_t sequence,
                                  bool negative) {
    send(OutgoingDatagrams::segmentACK(transaction->device, transaction->invokeID, sequence,
                                       transaction->reassembly.window(), negative),
         transaction->device.endpoint);
}

}  // namespace delver
