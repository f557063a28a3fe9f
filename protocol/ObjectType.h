/*
 * Wraps a 10-bit BACnet object type number, with named constants and a hash so that types can key
 * unordered containers. Construction masks the number, so every value stays between 0 and 1023.
 */
#pragma once

#include <cstdint>
#include <functional>

namespace delver {

// A BACnet object type: 10 bits, 0 to 1023. Every number is valid, named or not.
class ObjectType {
  public:
    // A default type has raw value 0, the same as analogInput.
    constexpr ObjectType() = default;
    // Keeps the low 10 bits, so 1024 becomes 0 and 1030 becomes 6.
    constexpr explicit ObjectType(std::uint32_t raw)
        : rawValue_(static_cast<std::uint16_t>(raw & 0x3FF)) {}

    constexpr std::uint16_t rawValue() const { return rawValue_; }
    // True for raw values 3, 4 and 5, which are binaryInput, binaryOutput and binaryValue below.
    constexpr bool isBinary() const { return rawValue_ >= 3 && rawValue_ <= 5; }

    friend constexpr bool operator==(ObjectType, ObjectType) = default;

    static const ObjectType analogInput;
    static const ObjectType analogOutput;
    static const ObjectType analogValue;
    static const ObjectType binaryInput;
    static const ObjectType binaryOutput;
    static const ObjectType binaryValue;
    static const ObjectType device;
    static const ObjectType multiStateInput;
    static const ObjectType multiStateOutput;
    static const ObjectType schedule;
    static const ObjectType multiStateValue;
    static const ObjectType trendLog;

  private:
    // Always below 1024, since the only constructor that sets it masks to 10 bits.
    std::uint16_t rawValue_ = 0;
};

inline constexpr ObjectType ObjectType::analogInput{0};
inline constexpr ObjectType ObjectType::analogOutput{1};
inline constexpr ObjectType ObjectType::analogValue{2};
inline constexpr ObjectType ObjectType::binaryInput{3};
inline constexpr ObjectType ObjectType::binaryOutput{4};
inline constexpr ObjectType ObjectType::binaryValue{5};
inline constexpr ObjectType ObjectType::device{8};
inline constexpr ObjectType ObjectType::multiStateInput{13};
inline constexpr ObjectType ObjectType::multiStateOutput{14};
inline constexpr ObjectType ObjectType::schedule{17};
inline constexpr ObjectType ObjectType::multiStateValue{19};
inline constexpr ObjectType ObjectType::trendLog{20};

}  // namespace delver

// Hashes the raw value alone, which agrees with equality because two types are equal exactly when
// their raw values are.
template <>
struct std::hash<delver::ObjectType> {
    std::size_t operator()(delver::ObjectType t) const noexcept {
        return std::hash<std::uint16_t>{}(t.rawValue());
    }
};
