/*
 * Wraps a BACnet property number in its own type, so that it cannot be mixed up with other
 * integers, and names the properties the program refers to. Equality and hashing both use only the
 * raw number, so a PropertyID can key unordered containers, and two IDs built from the same number
 * are interchangeable. The named constants are declared inside the class and defined as inline
 * constexpr objects after it, because the type is still incomplete inside its own body. isList
 * relies on the raw numbers matching those constants.
 */
#pragma once

#include <cstdint>
#include <functional>

namespace delver {

// A BACnet property identifier: an open 32-bit number; every value is valid.
class PropertyID {
  public:
    // A default-built ID holds raw value 0.
    constexpr PropertyID() = default;
    // Explicit, so a bare integer never turns into a PropertyID without the conversion being
    // written out.
    constexpr explicit PropertyID(std::uint32_t raw) : rawValue_(raw) {}

    constexpr std::uint32_t rawValue() const { return rawValue_; }

    // True for the properties whose values are lists or arrays.
    constexpr bool isList() const {
        // The cases are the raw values of objectList, priorityArray, stateText, weeklySchedule,
        // logBuffer and propertyList defined below. Any other number, named or not, gives false.
        switch (rawValue_) {
            case 76:
            case 87:
            case 110:
            case 123:
            case 131:
            case 371:
                return true;
            default:
                return false;
        }
    }

    // Compares only rawValue_.
    friend constexpr bool operator==(PropertyID, PropertyID) = default;

    // Only declared here; each is defined below the class, once the type is complete.
    static const PropertyID all;
    static const PropertyID description;
    static const PropertyID eventState;
    static const PropertyID firmwareRevision;
    static const PropertyID modelName;
    static const PropertyID objectIdentifier;
    static const PropertyID objectList;
    static const PropertyID objectName;
    static const PropertyID objectType;
    static const PropertyID outOfService;
    static const PropertyID polarity;
    static const PropertyID presentValue;
    static const PropertyID priorityArray;
    static const PropertyID reliability;
    static const PropertyID relinquishDefault;
    static const PropertyID segmentationSupported;
    static const PropertyID stateText;
    static const PropertyID statusFlags;
    static const PropertyID systemStatus;
    static const PropertyID units;
    static const PropertyID vendorName;
    static const PropertyID weeklySchedule;
    static const PropertyID logBuffer;
    static const PropertyID recordCount;
    static const PropertyID propertyList;

  private:
    std::uint32_t rawValue_ = 0;
};

// Because these are inline, the header can be included in many translation units without duplicate
// definitions, and the values can be used in constant expressions.
inline constexpr PropertyID PropertyID::all{8};
inline constexpr PropertyID PropertyID::description{28};
inline constexpr PropertyID PropertyID::eventState{36};
inline constexpr PropertyID PropertyID::firmwareRevision{44};
inline constexpr PropertyID PropertyID::modelName{70};
inline constexpr PropertyID PropertyID::objectIdentifier{75};
inline constexpr PropertyID PropertyID::objectList{76};
inline constexpr PropertyID PropertyID::objectName{77};
inline constexpr PropertyID PropertyID::objectType{79};
inline constexpr PropertyID PropertyID::outOfService{81};
inline constexpr PropertyID PropertyID::polarity{84};
inline constexpr PropertyID PropertyID::presentValue{85};
inline constexpr PropertyID PropertyID::priorityArray{87};
inline constexpr PropertyID PropertyID::reliability{103};
inline constexpr PropertyID PropertyID::relinquishDefault{104};
inline constexpr PropertyID PropertyID::segmentationSupported{107};
inline constexpr PropertyID PropertyID::stateText{110};
inline constexpr PropertyID PropertyID::statusFlags{111};
inline constexpr PropertyID PropertyID::systemStatus{112};
inline constexpr PropertyID PropertyID::units{117};
inline constexpr PropertyID PropertyID::vendorName{121};
inline constexpr PropertyID PropertyID::weeklySchedule{123};
inline constexpr PropertyID PropertyID::logBuffer{131};
inline constexpr PropertyID PropertyID::recordCount{141};
inline constexpr PropertyID PropertyID::propertyList{371};

}  // namespace delver

template <>
struct std::hash<delver::PropertyID> {
    std::size_t operator()(delver::PropertyID p) const noexcept {
        // Hashes the raw number alone, so IDs that compare equal always hash alike.
        return std::hash<std::uint32_t>{}(p.rawValue());
    }
};
