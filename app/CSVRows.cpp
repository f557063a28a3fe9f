// The rows of the objects CSV and of the trend CSV, header row first.
#include "app/CSVRows.h"

#include "localization/L10nDetail.h"
#include "localization/L10nObjects.h"
#include "protocol/BACnetNames.h"

namespace delver {

std::vector<std::vector<std::string>> objectsCSVRows(const std::vector<ObjectEntry>& objects) {
    std::vector<std::vector<std::string>> rows;
    // One slot per object plus one for the header, so the pushes below never reallocate; an empty
    // list yields only the header row.
    rows.reserve(objects.size() + 1);
    rows.push_back({L10n::Objects::typeColumn(), L10n::Objects::numberColumn(),
                    L10n::Objects::nameColumn(), L10n::Objects::valueColumn(),
                    L10n::Objects::unitColumn(), L10n::Objects::statusColumn(),
                    L10n::Objects::descriptionColumn()});
    for (const ObjectEntry& object : objects) {
        rows.push_back({BACnetNames::objectTypeName(object.id.type()),
                        std::to_string(object.id.instance()), object.name, object.value,
                        object.units, object.status == "\u2013" ? std::string() : object.status,
                        object.description});
    }
    return rows;
}

// Builds one three-column row per trend point (time, text, status) under a header. The value and
// status headings are shared with the objects table, so both CSVs use the same wording for them.
std::vector<std::vector<std::string>> trendCSVRows(const std::vector<TrendPoint>& trend) {
    std::vector<std::vector<std::string>> rows;
    rows.reserve(trend.size() + 1);
    rows.push_back(
        {L10n::Detail::timeColumn(), L10n::Objects::valueColumn(), L10n::Objects::statusColumn()});
    for (const TrendPoint& point : trend) {
        rows.push_back({point.time, point.text, point.status});
    }
    return rows;
}

}  // namespace delver
