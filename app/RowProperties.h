// What one row of the object table reads of an object, and what a value refresh reads again.
#pragma once

#include <vector>

#include "app/ModelTypes.h"
#include "protocol/ObjectType.h"
#include "protocol/PropertyReference.h"
#include "protocol/ReadAccess.h"

namespace delver {

// The properties read for one row of an object of this type.
std::vector<PropertyReference> rowProperties(ObjectType type);

// The 33 object types that carry a present value.
bool hasPresentValue(ObjectType type);

// What a value refresh asks of these rows: present-value, status-flags and system-status as
// far as `rowProperties` lists them; rows with none of them are left out.
std::vector<ReadAccessSpec> refreshAccesses(const std::vector<ObjectEntry>& objects);

}  // namespace delver
