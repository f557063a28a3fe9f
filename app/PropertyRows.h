// The property pane's rows: built from an answer, ordered, which may be written, notified values.
#pragma once

#include <vector>

#include "app/ModelTypes.h"
#include "protocol/COVNotification.h"
#include "protocol/ObjectType.h"
#include "protocol/PropertyResult.h"

namespace delver {

// The property pane's rows for an answer of all properties of an object of `type`: state
// texts added to present-value, indexed results dropped, leading properties first then by
// name, each property once.
std::vector<PropertyRow> propertyRows(const std::vector<PropertyResult>& results, ObjectType type);

bool propertyRowPrecedes(const PropertyRow& a, const PropertyRow& b);

// A row the write bar may write: read, at most one value, not a list property.
bool isWritableRow(const PropertyRow& row);

// The rows with the unindexed values of a notification put in; rows are never added.
std::vector<PropertyRow> notifiedRows(std::vector<PropertyRow> rows,
                                      const COVNotification& notification);

}  // namespace delver
