#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "protocol/BACnetValue.h"
#include "protocol/BitString.h"
#include "protocol/DateTime.h"
#include "protocol/TimeZone.h"

namespace delver {

class BACnetEncoder;

// One record of a trend log's log-buffer: the device's time stamp, the logged datum and the
// status flags when the device sent them.
struct LogRecord {
    // The logged datum, one of the standard's log-datum choices.
    class Datum {
      public:
        enum class Kind : std::uint8_t {
            logStatus,
            boolean,
            real,
            enumerated,
            unsignedInteger,
            signedInteger,
            bitString,
            failure,
            timeChange,
            null,
            other,
        };

        // Bits log-disabled, buffer-purged, log-interrupted.
        struct LogStatus {
            BitString bits;
            friend bool operator==(const LogStatus&, const LogStatus&) = default;
        };
        struct Enumerated {
            std::uint32_t value = 0;
            friend bool operator==(Enumerated, Enumerated) = default;
        };
        struct Unsigned {
            std::uint64_t value = 0;
            friend bool operator==(Unsigned, Unsigned) = default;
        };
        struct Signed {
            std::int64_t value = 0;
            friend bool operator==(Signed, Signed) = default;
        };
        struct Failure {
            std::uint32_t errorClass = 0;
            std::uint32_t errorCode = 0;
            friend bool operator==(Failure, Failure) = default;
        };
        struct TimeChange {
            float seconds = 0;
            friend bool operator==(TimeChange, TimeChange) = default;
        };
        struct Null {
            friend bool operator==(Null, Null) = default;
        };
        // The standard's any-value, and every datum that cannot be read as a number or state.
        struct Other {
            friend bool operator==(Other, Other) = default;
        };

        // Alternatives in the order of Kind.
        using Storage = std::variant<LogStatus, bool, float, Enumerated, Unsigned, Signed,
                                     BitString, Failure, TimeChange, Null, Other>;

        Datum() : storage_(Other{}) {}

        static Datum logStatus(BitString bits) { return Datum(LogStatus{std::move(bits)}); }
        static Datum boolean(bool v) { return Datum(Storage(std::in_place_index<1>, v)); }
        static Datum real(float v) { return Datum(Storage(std::in_place_index<2>, v)); }
        static Datum enumerated(std::uint32_t v) { return Datum(Enumerated{v}); }
        static Datum unsignedInteger(std::uint64_t v) { return Datum(Unsigned{v}); }
        static Datum signedInteger(std::int64_t v) { return Datum(Signed{v}); }
        static Datum bitString(BitString v) { return Datum(std::move(v)); }
        static Datum failure(std::uint32_t errorClass, std::uint32_t errorCode) {
            return Datum(Failure{errorClass, errorCode});
        }
        static Datum timeChange(float seconds) { return Datum(TimeChange{seconds}); }
        static Datum null() { return Datum(Null{}); }
        static Datum other() { return Datum(Other{}); }

        Kind kind() const { return static_cast<Kind>(storage_.index()); }
        const Storage& storage() const { return storage_; }
        template <typename T>
        const T* as() const {
            return std::get_if<T>(&storage_);
        }

        // One element of a record's [1] list. A real or time change of the wrong length is
        // malformed; any other datum whose bytes do not read becomes `other`, never a guess.
        static Datum decode(const BACnetValue& value);

        // Reals compare as numbers, so a NaN datum never equals itself.
        friend bool operator==(const Datum&, const Datum&) = default;

      private:
        explicit Datum(Storage storage) : storage_(std::move(storage)) {}

        Storage storage_;
    };

    using Timestamp = std::chrono::sys_time<std::chrono::nanoseconds>;

    BACnetDate date;
    BACnetTime time;
    Datum datum;
    std::optional<BitString> statusFlags;

    // The records of a log-buffer item list, in order; throws BACnetDecodingError.
    static std::vector<LogRecord> decodeList(std::span<const BACnetValue> values);
    // The record as one element of that list: timestamp, datum and, when set, status flags.
    void appendTo(BACnetEncoder& encoder) const;

    // "log-disabled", "buffer-purged", "log-interrupted": the log-status bits in bit order.
    static std::span<const std::string_view, 3> logStatusNames();

    // The datum as a number for a chart: booleans 1 or 0, reals, enumerated, unsigned and signed
    // values; nothing for every other datum, so they leave gaps.
    std::optional<double> numericValue() const;
    // The datum as the trend view and the export show it; "…" for `other`.
    std::string valueText() const;
    // The instant of the device's time stamp read in the given zone; nothing when a field is
    // unspecified or the date does not exist (30 February).
    std::optional<Timestamp> timestamp(const TimeZone& zone) const;

    friend bool operator==(const LogRecord&, const LogRecord&) = default;
};

}  // namespace delver
