#include "protocol/TimeZone.h"

#include <algorithm>
#include <utility>

namespace delver {

TimeZone::TimeZone(OffsetAt offsetAt) : offsetAt_(std::move(offsetAt)) {}

TimeZone TimeZone::utc() {
    return fixed(std::chrono::seconds{0});
}

TimeZone TimeZone::fixed(std::chrono::seconds offset) {
    return TimeZone([offset](std::chrono::sys_seconds) { return offset; });
}

std::chrono::seconds TimeZone::offsetAt(std::chrono::sys_seconds instant) const {
    return offsetAt_ ? offsetAt_(instant) : std::chrono::seconds{0};
}

std::chrono::sys_seconds TimeZone::instantOf(std::chrono::local_seconds local) const {
    using namespace std::chrono;
    // Zones change their offset at most once within a day or two, so the offsets a day before
    // and a day after are the only candidates.
    const sys_seconds asIfUTC{local.time_since_epoch()};
    const seconds before = offsetAt(asIfUTC - days{1});
    const seconds after = offsetAt(asIfUTC + days{1});
    const sys_seconds early = asIfUTC - before;
    const sys_seconds late = asIfUTC - after;
    const bool earlyHolds = offsetAt(early) == before;
    const bool lateHolds = offsetAt(late) == after;
    if (earlyHolds && lateHolds) {
        return std::min(early, late);
    }
    if (lateHolds) {
        return late;
    }
    // Either the early offset holds, or the time falls into a skip; reading it with the offset
    // in force before the skip puts it just after.
    return early;
}

}  // namespace delver
