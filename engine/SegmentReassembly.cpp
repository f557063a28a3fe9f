#include "engine/SegmentReassembly.h"

#include <algorithm>

namespace delver {

namespace {

constexpr std::uint8_t largestWindow = 127;

}  // namespace

SegmentReassembly::Step SegmentReassembly::receive(const APDU::Segment& segment, ByteView data,
                                                   Clock::time_point now) {
    if (!receiving_) {
        // An answer is taken up from its first segment only; the request's timer runs on.
        if (segment.sequence != 0) {
            return Step{};
        }
        receiving_ = true;
        window_ = std::clamp<std::uint8_t>(segment.window, 1, largestWindow);
        answerStart_ = now;
        paceWindowStart_ = now;
    }
    if (const auto end = deadline(); end && now >= *end) {
        return Step{Outcome::tooSlow, std::nullopt, false, false};
    }
    if (segment.sequence != nextSequence_) {
        // Names the last segment taken in order, so the device resends from the one after it.
        unacknowledged_ = 0;
        return Step{Outcome::outOfOrder, static_cast<std::uint8_t>(nextSequence_ - 1), true, false};
    }
    if (!keepsPace(now)) {
        return Step{Outcome::tooSlow, std::nullopt, false, false};
    }
    // Checked before appending, so the limit bounds what is held.
    if (data.size() > rules_.maxBytes - std::min(rules_.maxBytes, data_.size())) {
        return Step{Outcome::tooLarge, std::nullopt, false, false};
    }
    data_.insert(data_.end(), data.begin(), data.end());
    paceWindowBytes_ += data.size();
    ++nextSequence_;
    ++unacknowledged_;
    const bool progressed = !data.empty();

    if (!segment.moreFollows) {
        unacknowledged_ = 0;
        return Step{Outcome::complete, segment.sequence, false, progressed};
    }
    Step step{Outcome::accepted, std::nullopt, false, progressed};
    if (segment.sequence == 0 || unacknowledged_ >= window_) {
        unacknowledged_ = 0;
        step.acknowledge = segment.sequence;
    }
    return step;
}

std::optional<SegmentReassembly::Clock::time_point> SegmentReassembly::deadline() const {
    if (!receiving_ || rules_.longestAnswer <= Clock::duration::zero()) {
        return std::nullopt;
    }
    // A bound beyond the clock's reach is no bound.
    if (rules_.longestAnswer > Clock::time_point::max() - answerStart_) {
        return std::nullopt;
    }
    return answerStart_ + rules_.longestAnswer;
}

bool SegmentReassembly::keepsPace(Clock::time_point now) {
    const Clock::duration window = rules_.paceWindow;
    if (window <= Clock::duration::zero() || now - paceWindowStart_ < window) {
        return true;
    }
    const auto closed = (now - paceWindowStart_) / window;
    const double needed =
        rules_.minimumBytesPerSecond * std::chrono::duration<double>(window).count();
    // More than one window closed: the ones after the first brought nothing.
    if (closed > 1 || static_cast<double>(paceWindowBytes_) < needed) {
        return false;
    }
    paceWindowStart_ += window;
    paceWindowBytes_ = 0;
    return true;
}

}  // namespace delver
