#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "protocol/ObjectID.h"
#include "protocol/ObjectType.h"
#include "protocol/PropertyID.h"

// The standard's English names of enumeration numbers, the same in every interface language.
// Every lookup is total: a number without a name gets a numbered fallback such as "units-105".
namespace delver::BACnetNames {

// 0 to 59 named, 60 to 127 "object-type-N", 128 and above "proprietary-N".
std::string objectTypeName(std::uint16_t type);
inline std::string objectTypeName(ObjectType type) {
    return objectTypeName(type.rawValue());
}

// "AI", "DEV", …; the full name for types without an abbreviation.
std::string abbreviation(std::uint16_t type);
inline std::string abbreviation(ObjectType type) {
    return abbreviation(type.rawValue());
}

// The abbreviation, a blank and the instance: "AI 3".
std::string shortText(ObjectID id);

// Unnamed numbers: "property-N" below 512, "proprietary-N" from 512 on.
std::string propertyName(std::uint32_t property);
inline std::string propertyName(PropertyID property) {
    return propertyName(property.rawValue());
}

std::string unitsName(std::uint32_t units);
// "°C", "kWh", …; the units name for units without a symbol; empty for no-units.
std::string unitSymbol(std::uint32_t units);

std::string eventStateName(std::uint32_t state);
std::string reliabilityName(std::uint32_t reliability);
std::string systemStatusName(std::uint32_t status);
std::string segmentationName(std::uint32_t segmentation);
std::string errorClassName(std::uint32_t errorClass);
std::string errorCodeName(std::uint32_t errorCode);
std::string rejectReasonName(std::uint8_t reason);
std::string abortReasonName(std::uint8_t reason);
std::string confirmedServiceName(std::uint8_t service);
std::string unconfirmedServiceName(std::uint8_t service);
std::string notifyTypeName(std::uint32_t notifyType);

// The names of status-flags bits 0 to 3.
std::span<const std::string_view, 4> statusFlagNames();

// The type whose name or abbreviation equals the text, ignoring case ("ai", "Analog-Input").
std::optional<ObjectType> objectTypeNamed(std::string_view text);

}  // namespace delver::BACnetNames
