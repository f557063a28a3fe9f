// The plain value types that the application model publishes and passes between its operations.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/DiscoveredDevice.h"
#include "protocol/BACnetValue.h"
#include "protocol/Hashing.h"
#include "protocol/ObjectID.h"
#include "protocol/PropertyID.h"

namespace delver {

// Equality of optional numbers as the views need it: two absent ones are equal, present ones
// compare numerically (so NaN never equals and 0.0 equals -0.0).
bool sameOptionalNumber(const std::optional<double>& a, const std::optional<double>& b);

enum class DelverState : std::uint8_t { stopped, running };

// The request counters of the status line.
struct DelverStatistics {
    std::int64_t requests = 0;   // confirmed requests sent
    std::int64_t responses = 0;  // acknowledgements received
    std::int64_t timeouts = 0;   // requests that got no answer
    std::int64_t errors = 0;     // Error, Reject and Abort answers received

    friend bool operator==(const DelverStatistics&, const DelverStatistics&) = default;
};

// One row of the object table.
struct ObjectEntry {
    ObjectID id;
    std::string name;
    std::string value;  // the present value as text; the system status for the device object
    std::string units;
    std::string status;  // the status flags as text
    std::string description;
    bool cov = false;  // a change-of-value subscription is active
    // The present value as a number when numeric and finite: what the plotter samples.
    std::optional<double> number;

    friend bool operator==(const ObjectEntry& a, const ObjectEntry& b) {
        return a.id == b.id && a.name == b.name && a.value == b.value && a.units == b.units &&
               a.status == b.status && a.description == b.description && a.cov == b.cov &&
               sameOptionalNumber(a.number, b.number);
    }
};

// One device of the device list.
struct DeviceEntry {
    // Where reading the device stands.
    struct Status {
        enum class Kind : std::uint8_t { reading, failed, ready };
        Kind kind = Kind::reading;
        std::int64_t done = 0;   // reading only
        std::int64_t total = 0;  // reading only
        std::string message;     // failed only

        static Status reading(std::int64_t done, std::int64_t total) {
            return Status{Kind::reading, done, total, {}};
        }
        static Status failed(std::string message) {
            return Status{Kind::failed, 0, 0, std::move(message)};
        }
        static Status ready() { return Status{Kind::ready, 0, 0, {}}; }

        bool isReading() const { return kind == Kind::reading; }
        bool isFailed() const { return kind == Kind::failed; }
        bool isReady() const { return kind == Kind::ready; }

        // The payload of the case only: the fields of other cases stay at their defaults.
        friend bool operator==(const Status&, const Status&) = default;
    };

    // The instance in decimal, '@' and the address text; never changed.
    std::string id;
    DiscoveredDevice device;  // as the latest I-Am announced it
    std::string name;
    std::string vendor;
    std::string model;
    Status status = Status::reading(0, 0);
    std::vector<ObjectEntry> objects;

    friend bool operator==(const DeviceEntry&, const DeviceEntry&) = default;
};

// What one change of a device entry touched, so that views can follow it in place.
struct DeviceChange {
    // The entry's own fields: the announced device, name, vendor, model or status.
    bool fields = false;
    // Which objects the entry holds changed, or their order: its rows are to be read anew.
    bool objectsReplaced = false;
    // Rows of the same objects changed in place: [first, last].
    std::optional<std::pair<std::size_t, std::size_t>> objectRows;

    bool any() const { return fields || objectsReplaced || objectRows.has_value(); }
    // Widens `objectRows` to hold `row`.
    void addObjectRow(std::size_t row) {
        objectRows = objectRows ? std::pair{std::min(objectRows->first, row),
                                            std::max(objectRows->second, row)}
                                : std::pair{row, row};
    }

    friend bool operator==(const DeviceChange&, const DeviceChange&) = default;
};

// One row of the property pane.
struct PropertyRow {
    PropertyID id;
    std::string text;  // the formatted values, or the failure text
    std::vector<BACnetValue> values;
    bool failed = false;

    friend bool operator==(const PropertyRow&, const PropertyRow&) = default;
};

// One row of the alarms list.
struct EventRow {
    ObjectID id;
    std::string name;
    std::string state;
    std::string since;
    std::optional<bool> unacknowledged;  // absent when the device did not report it

    friend bool operator==(const EventRow&, const EventRow&) = default;
};

// One trend-log record as shown.
struct TrendPoint {
    std::int64_t id = 0;  // running index within one read
    std::optional<std::chrono::system_clock::time_point> date;
    std::string time;
    std::string text;
    std::optional<double> number;
    std::string status;

    friend bool operator==(const TrendPoint& a, const TrendPoint& b) {
        return a.id == b.id && a.date == b.date && a.time == b.time && a.text == b.text &&
               sameOptionalNumber(a.number, b.number) && a.status == b.status;
    }
};

// An object of a listed device (plotted or subscribed): its entry's id and the object.
struct ObjectKey {
    std::string device;
    ObjectID object;

    friend bool operator==(const ObjectKey&, const ObjectKey&) = default;
};

// The tabs of the detail pane.
enum class DetailTab : std::uint8_t { properties, trend, schedule };

// "properties", "trend" or "schedule".
std::string_view rawText(DetailTab tab);
// Only an exact, case-sensitive match of a raw text gives a tab.
std::optional<DetailTab> detailTabFromRawText(std::string_view text);

// One styled piece of a communication-log line.
struct LogSegment {
    enum class Kind : std::uint8_t {
        text,
        timestamp,
        meta,
        request,
        response,
        warning,
        error,
        system
    };
    Kind kind = Kind::text;
    std::string text;

    friend bool operator==(const LogSegment&, const LogSegment&) = default;
};

using LogLine = std::vector<LogSegment>;

}  // namespace delver

template <>
struct std::hash<delver::ObjectKey> {
    std::size_t operator()(const delver::ObjectKey& key) const noexcept {
        std::size_t seed = 0;
        delver::hashCombine(seed, key.device);
        delver::hashCombine(seed, key.object.type().rawValue());
        delver::hashCombine(seed, key.object.instance());
        return seed;
    }
};

template <>
struct std::hash<delver::DetailTab> {
    std::size_t operator()(delver::DetailTab tab) const noexcept {
        return std::hash<std::string_view>{}(delver::rawText(tab));
    }
};
