/*
 * Names one property of an object, with an optional array element, and makes it usable as a key in
 * unordered containers. Equality and the hash both tell an absent index apart from a present one,
 * index 0 included.
 */
#pragma once

#include <cstdint>
#include <optional>

#include "protocol/Hashing.h"
#include "protocol/PropertyID.h"

namespace delver {

// A property and optionally one element of it (index 0 asks for an array's length).
struct PropertyReference {
    PropertyID property;
    std::optional<std::uint32_t> arrayIndex;

    friend bool operator==(const PropertyReference&, const PropertyReference&) = default;
};

}  // namespace delver

template <>
struct std::hash<delver::PropertyReference> {
    std::size_t operator()(const delver::PropertyReference& r) const noexcept {
        std::size_t seed = 0;
        delver::hashCombine(seed, r.property.rawValue());
        // The marker byte comes before the index, so the hash of a reference without an index and
        // of one with an index follow different shapes, matching operator==.
        if (r.arrayIndex) {
            delver::hashCombine(seed, std::uint8_t{1});
            delver::hashCombine(seed, *r.arrayIndex);
        } else {
            delver::hashCombine(seed, std::uint8_t{0});
        }
        return seed;
    }
};
