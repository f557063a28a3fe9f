#pragma once

#include <chrono>
#include <functional>

namespace delver {

// The wall clock of a place, as the caller knows it: how far local time is ahead of UTC at a
// given instant. The library reads no time-zone setting of its own; the application hands in
// the user's zone (or a fixed offset) wherever a wall-clock time becomes an instant.
class TimeZone {
  public:
    using OffsetAt = std::function<std::chrono::seconds(std::chrono::sys_seconds)>;

    explicit TimeZone(OffsetAt offsetAt);
    static TimeZone utc();
    static TimeZone fixed(std::chrono::seconds offset);

    std::chrono::seconds offsetAt(std::chrono::sys_seconds instant) const;

    // The instant at which this zone's clocks show `local`. A time that the clocks skip when
    // they are put forward lands after the skip (02:30 reads as 03:30); a time that they show
    // twice when put back is the earlier of the two.
    std::chrono::sys_seconds instantOf(std::chrono::local_seconds local) const;

  private:
    OffsetAt offsetAt_;
};

}  // namespace delver
