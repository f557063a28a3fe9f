#pragma once

#include <vector>

#include "protocol/ObjectID.h"
#include "protocol/PropertyReference.h"
#include "protocol/PropertyResult.h"

namespace delver {

// One object of a ReadPropertyMultiple request with the properties to read.
struct ReadAccessSpec {
    ObjectID object;
    std::vector<PropertyReference> properties;

    friend bool operator==(const ReadAccessSpec&, const ReadAccessSpec&) = default;
};

// One object of a ReadPropertyMultiple answer with its results, in the order received.
struct ReadAccessResult {
    ObjectID object;
    std::vector<PropertyResult> results;

    friend bool operator==(const ReadAccessResult&, const ReadAccessResult&) = default;
};

}  // namespace delver
