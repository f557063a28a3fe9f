// What one row of the object table reads of an object, and what a value refresh reads again.
#include "app/RowProperties.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace delver {

namespace {

// Compares the type's raw number against the listed raw numbers.
bool isOneOf(ObjectType type, std::initializer_list<std::uint16_t> types) {
    return std::find(types.begin(), types.end(), type.rawValue()) != types.end();
}

// Only consulted for types that also carry a present value, when `rowProperties` decides whether
// to read units.
bool hasUnits(ObjectType type) {
    return isOneOf(type, {0, 1, 2, 23, 24, 45, 46, 48});
}

// The row properties that a value refresh reads again; name, description and units are read only
// once, with the row.
bool isValueColumn(PropertyID property) {
    return property == PropertyID::presentValue || property == PropertyID::statusFlags ||
           property == PropertyID::systemStatus;
}

}  // namespace

bool hasPresentValue(ObjectType type) {
    return isOneOf(type, {0,  1,  2,  3,  4,  5,  6,  7,  12, 13, 14, 17, 19, 21, 22, 23, 24,
                          30, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 53, 54, 55});
}

// Every row reads name and description. A device adds system-status instead of a present value. A
// type with a present value adds present-value and status-flags, plus units where `hasUnits`
// holds. Any other type reads only the first two.
std::vector<PropertyReference> rowProperties(ObjectType type) {
    std::vector<PropertyReference> references{{PropertyID::objectName, std::nullopt},
                                              {PropertyID::description, std::nullopt}};
    if (type == ObjectType::device) {
        references.push_back({PropertyID::systemStatus, std::nullopt});
    } else if (hasPresentValue(type)) {
        references.push_back({PropertyID::presentValue, std::nullopt});
        references.push_back({PropertyID::statusFlags, std::nullopt});
        if (hasUnits(type)) {
            references.push_back({PropertyID::units, std::nullopt});
        }
    }
    return references;
}

std::vector<ReadAccessSpec> refreshAccesses(const std::vector<ObjectEntry>& objects) {
    std::vector<ReadAccessSpec> accesses;
    for (const ObjectEntry& object : objects) {
        std::vector<PropertyReference> references = rowProperties(object.id.type());
        // A device keeps only system-status, and a present-value type keeps present-value and
        // status-flags. A type with neither keeps nothing and gets no access.
        std::erase_if(references,
                      [](const PropertyReference& r) { return !isValueColumn(r.property); });
        if (!references.empty()) {
            accesses.push_back({object.id, std::move(references)});
        }
    }
    return accesses;
}

}  // namespace delver
