#pragma once

#include <span>

#include "protocol/ObjectType.h"
#include "protocol/PropertyID.h"

namespace delver::BuiltInPropertyLists {

// What is read of an object that answers neither property all nor its property list: 18
// properties for a device object, 27 for any other object.
std::span<const PropertyID> forType(ObjectType type);

}  // namespace delver::BuiltInPropertyLists
