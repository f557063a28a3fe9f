/*
 * Supplies the log-status bit names and turns a log record into a number for plotting and an
 * absolute timestamp. Both give no value, rather than a guessed one, when the record's datum or
 * date cannot be used.
 */
#include <array>

#include "protocol/LogRecord.h"

namespace delver {

namespace {

constexpr std::array<std::string_view, 3> logStatusBitNames{"log-disabled", "buffer-purged",
                                                            "log-interrupted"};

}  // namespace

std::span<const std::string_view, 3> LogRecord::logStatusNames() {
    return logStatusBitNames;
}

// Booleans map to 1 and 0, and every integer kind widens to double. Log status, bit strings,
// failures, time changes, null and other kinds yield no number.
std::optional<double> LogRecord::numericValue() const {
    switch (datum.kind()) {
        case Datum::Kind::boolean:
            return *datum.as<bool>() ? 1.0 : 0.0;
        case Datum::Kind::real:
            return static_cast<double>(*datum.as<float>());
        case Datum::Kind::enumerated:
            return static_cast<double>(datum.as<Datum::Enumerated>()->value);
        case Datum::Kind::unsignedInteger:
            return static_cast<double>(datum.as<Datum::Unsigned>()->value);
        case Datum::Kind::signedInteger:
            return static_cast<double>(datum.as<Datum::Signed>()->value);
        default:
            return std::nullopt;
    }
}

std::optional<LogRecord::Timestamp> LogRecord::timestamp(const TimeZone& zone) const {
    using namespace std::chrono;
    // An unspecified year, or an hour, minute or second out of range, yields no timestamp instead
    // of a time that wraps into the next unit.
    if (date.year == BACnetDate::unspecified || time.hour > 23 || time.minute > 59 ||
        time.second > 59) {
        return std::nullopt;
    }
    // year_month_day::ok() refuses 30 February and 31 April (and an unspecified month or day)
    // instead of rolling them over into the next month.
    const year_month_day day{year{1900 + date.year}, month{date.month}, std::chrono::day{date.day}};
    if (!day.ok()) {
        return std::nullopt;
    }
    const local_seconds local =
        local_days{day} + hours{time.hour} + minutes{time.minute} + seconds{time.second};
    // Hundredths of 100 or more add no fraction; 37 hundredths add 370,000,000 ns.
    const nanoseconds fraction{time.hundredths < 100 ? time.hundredths * 10'000'000LL : 0};
    return Timestamp{zone.instantOf(local).time_since_epoch()} + fraction;
}

}  // namespace delver
