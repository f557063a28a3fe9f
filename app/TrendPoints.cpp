// A trend log's records as the trend views and the trend export show them.
#include "app/TrendPoints.h"

#include <string>
#include <utility>

#include "app/DeviceText.h"
#include "protocol/ValueFormatter.h"

namespace delver {

namespace {

// The status flags of a record as the object table writes them; empty when none is set.
std::string recordStatus(const LogRecord& record) {
    if (!record.statusFlags) {
        return {};
    }
    std::string text =
        ValueFormatter::propertyText(BACnetValue::bitString(*record.statusFlags),
                                     PropertyID::statusFlags, ObjectType::analogInput);
    return text == "\u2013" ? std::string() : text;
}

// A record's value as kept: a bit string (as a bitstring-value, 39, shows it) is formatted only
// as far as it is kept.
std::string recordText(const LogRecord& record) {
    if (const auto* bits = record.datum.as<BitString>()) {
        return deviceText({BACnetValue::bitString(*bits)}, PropertyID::presentValue,
                          ObjectType(39));
    }
    return deviceText(record.valueText());
}

}  // namespace

std::vector<TrendPoint> trendPoints(const std::vector<LogRecord>& records, const TimeZone& zone) {
    std::vector<TrendPoint> points;
    points.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        const LogRecord& record = records[i];
        TrendPoint point;
        point.id = static_cast<std::int64_t>(i);
        if (auto instant = record.timestamp(zone)) {
            point.date =
                std::chrono::time_point_cast<std::chrono::system_clock::duration>(*instant);
        }
        point.time = record.date.description() + " " + record.time.description();
        point.text = recordText(record);
        point.number = record.numericValue();
        point.status = deviceText(recordStatus(record));
        points.push_back(std::move(point));
    }
    return points;
}

}  // namespace delver
