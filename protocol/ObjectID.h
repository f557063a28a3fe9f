#pragma once

#include <compare>
#include <cstdint>
#include <string>

#include "protocol/Hashing.h"
#include "protocol/ObjectType.h"

namespace delver {

// A BACnet object identifier: type and a 22-bit instance.
class ObjectID {
  public:
    static constexpr std::uint32_t maxInstance = 0x3FFFFF;

    constexpr ObjectID() = default;
    // Keeps the low 22 bits of the instance, so it can never reach the type bits when packed.
    constexpr ObjectID(ObjectType type, std::uint32_t instance)
        : type_(type), instance_(instance & maxInstance) {}
    // Splits the wire form: type in the top 10 bits, instance in the low 22.
    static constexpr ObjectID fromPacked(std::uint32_t packed) {
        return ObjectID(ObjectType(packed >> 22), packed & maxInstance);
    }

    constexpr ObjectType type() const { return type_; }
    constexpr std::uint32_t instance() const { return instance_; }
    constexpr std::uint32_t packed() const {
        return (static_cast<std::uint32_t>(type_.rawValue()) << 22) | instance_;
    }

    // The type's standard name, a blank and the instance: "analog-input 3".
    std::string text() const;

    friend constexpr bool operator==(ObjectID, ObjectID) = default;
    friend constexpr std::strong_ordering operator<=>(ObjectID a, ObjectID b) {
        return a.packed() <=> b.packed();
    }

  private:
    ObjectType type_;
    std::uint32_t instance_ = 0;
};

}  // namespace delver

template <>
struct std::hash<delver::ObjectID> {
    std::size_t operator()(delver::ObjectID id) const noexcept {
        std::size_t seed = 0;
        delver::hashCombine(seed, id.type().rawValue());
        delver::hashCombine(seed, id.instance());
        return seed;
    }
};
