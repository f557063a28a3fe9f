/*
 * Converts protocol numbers into display names, and parses object type names back into numbers,
 * taking all text from the constant tables. Indexed lists are read by position, while keyed tables
 * are turned into hash maps on first use and searched there. A number with no name becomes a
 * prefix plus its decimal value, so every name function returns text rather than failing. Only
 * objectTypeNamed works in the other direction; it recognises full names and abbreviations but not
 * the numbered fallback forms.
 */
#include "protocol/BACnetNames.h"

#include <algorithm>
#include <unordered_map>

#include "protocol/BACnetNameTables.h"

namespace delver::BACnetNames {

namespace {

namespace tables = BACnetNameTables;

using NameMap = std::unordered_map<std::uint32_t, std::string_view>;

// Keyed lookups run for every table cell and log line, so each table becomes a hash map once;
// function-local statics make that first build thread-safe.
NameMap makeMap(std::span<const tables::NamedNumber> rows) {
    NameMap map;
    map.reserve(rows.size());
    for (const auto& row : rows) {
        // emplace leaves an existing key untouched, so when a table repeats a number the first
        // row's name wins.
        map.emplace(row.number, row.name);
    }
    return map;
}

const NameMap& abbreviationMap() {
    static const NameMap map = makeMap(tables::abbreviations());
    return map;
}
const NameMap& propertyMap() {
    static const NameMap map = makeMap(tables::properties());
    return map;
}
const NameMap& higherUnitsMap() {
    static const NameMap map = makeMap(tables::higherUnits());
    return map;
}
const NameMap& unitSymbolMap() {
    static const NameMap map = makeMap(tables::unitSymbols());
    return map;
}
const NameMap& errorCodeMap() {
    static const NameMap map = makeMap(tables::errorCodes());
    return map;
}
const NameMap& confirmedServiceMap() {
    static const NameMap map = makeMap(tables::confirmedServices());
    return map;
}
const NameMap& unconfirmedServiceMap() {
    static const NameMap map = makeMap(tables::unconfirmedServices());
    return map;
}

// For example, the prefix reliability- with 13 gives reliability-13.
std::string numbered(std::string_view prefix, std::uint32_t number) {
    std::string text(prefix);
    text += std::to_string(number);
    return text;
}

std::optional<std::string_view> keyed(const NameMap& map, std::uint32_t number) {
    const auto found = map.find(number);
    if (found == map.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::string fromList(std::span<const std::string_view> list, std::uint32_t number,
                     std::string_view fallbackPrefix) {
    if (number < list.size()) {
        return std::string(list[number]);
    }
    return numbered(fallbackPrefix, number);
}

std::string fromMap(const NameMap& map, std::uint32_t number, std::string_view fallbackPrefix) {
    if (const auto name = keyed(map, number)) {
        return std::string(*name);
    }
    return numbered(fallbackPrefix, number);
}

// Every name and abbreviation is ASCII, so folding ASCII letters is enough to compare them.
std::string asciiLowercase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
        return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return lower;
}

}  // namespace

std::string objectTypeName(std::uint16_t type) {
    const auto names = tables::objectTypes();
    if (type < names.size()) {
        return std::string(names[type]);
    }
    // Types past the list but below 128 print as object-type-N, so 60 gives object-type-60; types
    // of 128 and above print as proprietary-N.
    return numbered(type < 128 ? "object-type-" : "proprietary-", type);
}

std::string abbreviation(std::uint16_t type) {
    if (const auto text = keyed(abbreviationMap(), type)) {
        return std::string(*text);
    }
    // A type without a short form, such as 7, gets its full or numbered name instead, so the
    // result is never empty.
    return objectTypeName(type);
}

std::string shortText(ObjectID id) {
    // Type 0 with instance 3 gives AI 3.
    std::string text = abbreviation(id.type());
    text += ' ';
    text += std::to_string(id.instance());
    return text;
}

std::string propertyName(std::uint32_t property) {
    return fromMap(propertyMap(), property, property < 512 ? "property-" : "proprietary-");
}

std::string unitsName(std::uint32_t units) {
    const auto names = tables::units();
    if (units < names.size()) {
        return std::string(names[units]);
    }
    // Reached only for numbers past the indexed list; those without a keyed row print as units-N.
    return fromMap(higherUnitsMap(), units, "units-");
}

std::string unitSymbol(std::uint32_t units) {
    if (const auto symbol = keyed(unitSymbolMap(), units)) {
        return std::string(*symbol);
    }
    // Unit 1 has no symbol, so it yields square-feet.
    return unitsName(units);
}

std::string eventStateName(std::uint32_t state) {
    return fromList(tables::eventStates(), state, "event-state-");
}

std::string reliabilityName(std::uint32_t reliability) {
    return fromList(tables::reliabilities(), reliability, "reliability-");
}

std::string systemStatusName(std::uint32_t status) {
    return fromList(tables::systemStatuses(), status, "system-status-");
}

std::string segmentationName(std::uint32_t segmentation) {
    return fromList(tables::segmentations(), segmentation, "segmentation-");
}

std::string errorClassName(std::uint32_t errorClass) {
    return fromList(tables::errorClasses(), errorClass, "error-class-");
}

std::string errorCodeName(std::uint32_t errorCode) {
    return fromMap(errorCodeMap(), errorCode, "error-code-");
}

std::string rejectReasonName(std::uint8_t reason) {
    return fromList(tables::rejectReasons(), reason, "reject-reason-");
}

std::string abortReasonName(std::uint8_t reason) {
    return fromList(tables::abortReasons(), reason, "abort-reason-");
}

std::string confirmedServiceName(std::uint8_t service) {
    return fromMap(confirmedServiceMap(), service, "service-");
}

std::string unconfirmedServiceName(std::uint8_t service) {
    return fromMap(unconfirmedServiceMap(), service, "unconfirmed-service-");
}

std::string notifyTypeName(std::uint32_t notifyType) {
    return fromList(tables::notifyTypes(), notifyType, "notify-type-");
}

std::span<const std::string_view, 4> statusFlagNames() {
    return tables::statusFlags();
}

std::optional<ObjectType> objectTypeNamed(std::string_view text) {
    const std::string wanted = asciiLowercase(text);
    const auto names = tables::objectTypes();
    for (std::size_t type = 0; type < names.size(); ++type) {
        // Table entries are compared as stored, so only lowercase entries can match. Full names
        // are tried before abbreviations, so input matching both resolves by full name.
        if (names[type] == wanted) {
            return ObjectType(static_cast<std::uint32_t>(type));
        }
    }
    for (const auto& row : tables::abbreviations()) {
        if (asciiLowercase(row.name) == wanted) {
            return ObjectType(row.number);
        }
    }
    // Unknown text ends here, including numbered fallback text such as object-type-60 or
    // proprietary-200, which is not parsed back into a number.
    return std::nullopt;
}

}  // namespace delver::BACnetNames
