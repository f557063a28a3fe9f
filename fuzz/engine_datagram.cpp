// The engine's receive path without sockets, threads or coroutines: every datagram of the input
// is read as the engine reads it, and the segments of answers go through reassembly, one per
// invoke id as the engine keeps its outstanding requests, on a clock that the input moves on.
// Reading never throws; an answer carries its APDU's invoke id; reassembly holds exactly the
// data of the segments it took, never more than its limit, and acknowledges as the rules say.
//
// Input: records of one clock step (in tenths of a second), two length octets (high first) and
// that many datagram bytes.
#include <array>
#include <chrono>
#include <cstdlib>
#include <optional>

#include "engine/IncomingDatagram.h"
#include "engine/IncomingMessage.h"
#include "engine/SegmentReassembly.h"

namespace {

using namespace delver;
using Clock = SegmentReassembly::Clock;
using Outcome = SegmentReassembly::Outcome;

// Small enough for the fuzzer to cross, as it does the pace window.
const SegmentReassembly::Rules rules{2048, std::chrono::seconds(3), 50.0};
const IPEndpoint sender{0xC0A80105, 47808};

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

struct Outstanding {
    SegmentReassembly reassembly{rules};
    std::size_t taken = 0;  // bytes of the segments taken, by our own count
};

void receiveSegment(Outstanding& outstanding, const APDU::ComplexACK& ack, Clock::time_point now) {
    SegmentReassembly& reassembly = outstanding.reassembly;
    const auto step = reassembly.receive(*ack.segment, ack.data, now);
    require(reassembly.window() >= 1 && reassembly.window() <= 127);
    require(!step.progressed || (!ack.data.empty() && (step.outcome == Outcome::accepted ||
                                                       step.outcome == Outcome::complete)));
    switch (step.outcome) {
        case Outcome::ignored:
            require(!reassembly.receiving() && !step.acknowledge);
            break;
        case Outcome::outOfOrder:
            require(step.acknowledge && step.negative);
            break;
        case Outcome::accepted:
            outstanding.taken += ack.data.size();
            require(!step.negative);
            require(!step.acknowledge || *step.acknowledge == ack.segment->sequence);
            break;
        case Outcome::complete:
            outstanding.taken += ack.data.size();
            require(step.acknowledge == ack.segment->sequence && !step.negative);
            break;
        case Outcome::tooLarge:
            require(outstanding.taken + ack.data.size() > rules.maxBytes);
            [[fallthrough]];
        case Outcome::tooSlow:
            require(!step.acknowledge);
            break;
    }
    require(reassembly.size() == outstanding.taken && reassembly.size() <= rules.maxBytes);
    if (step.outcome == Outcome::complete) {
        require(reassembly.take().size() == outstanding.taken);
    }
    if (step.outcome == Outcome::complete || step.outcome == Outcome::tooLarge ||
        step.outcome == Outcome::tooSlow) {
        outstanding = Outstanding{};  // the request ended; the next answer under the id is new
    }
}

std::uint8_t invokeIDOf(const APDU& apdu) {
    return std::visit(
        [](const auto& pdu) -> std::uint8_t {
            if constexpr (requires { pdu.invokeID; }) {
                return pdu.invokeID;
            } else {
                return 0;
            }
        },
        apdu.storage());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::array<std::optional<Outstanding>, 256> pending;
    Clock::time_point now{};
    const ByteView input(data, size);
    std::size_t offset = 0;
    while (offset + 3 <= input.size()) {
        now += std::chrono::milliseconds(100) * input[offset];
        const std::size_t length = std::size_t{input[offset + 1]} << 8 | input[offset + 2];
        offset += 3;
        const ByteView datagram = input.subspan(offset, std::min(length, input.size() - offset));
        offset += datagram.size();

        const auto message = IncomingMessage::read(datagram, sender);
        const auto parsed = IncomingDatagram::parse(datagram, sender);
        // A message is read only from a datagram the engine takes up, and from the same source.
        require(!message || (parsed && parsed->source == message->source &&
                             parsed->sourceNetwork == message->sourceNetwork));
        if (!message) {
            continue;
        }
        if (const auto* notification =
                std::get_if<IncomingMessage::Notification>(&message->content)) {
            const bool confirmed = parsed->apdu.kind() == APDU::Kind::confirmedRequest;
            require(notification->confirmedInvokeID.has_value() == confirmed);
            require(!confirmed || *notification->confirmedInvokeID == invokeIDOf(parsed->apdu));
        }
        const auto* answer = std::get_if<IncomingMessage::Answer>(&message->content);
        if (!answer) {
            continue;
        }
        require(answer->invokeID == invokeIDOf(answer->apdu));
        const auto* ack = answer->apdu.as<APDU::ComplexACK>();
        if (!ack || !ack->segment) {
            continue;
        }
        auto& outstanding = pending[answer->invokeID];
        if (!outstanding) {
            outstanding.emplace();
        }
        receiveSegment(*outstanding, *ack, now);
    }
    return 0;
}
