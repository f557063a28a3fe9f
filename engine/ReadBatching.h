#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "protocol/ObjectID.h"
#include "protocol/PropertyReference.h"
#include "protocol/PropertyResult.h"
#include "protocol/ReadAccess.h"

// The arithmetic of the device reader's batched reading, free of any I/O: batch and chunk sizes
// from a device's maximum APDU, and the flat (object, property) form in which a batch is cut and
// put back together.
namespace delver::ReadBatching {

// One property of one object to read.
struct PropertyRead {
    ObjectID object;
    PropertyReference reference;

    friend bool operator==(const PropertyRead&, const PropertyRead&) = default;
};

// What was read for one object: a value or the device's refusal.
struct PropertyReadResult {
    ObjectID object;
    PropertyResult result;

    friend bool operator==(const PropertyReadResult&, const PropertyReadResult&) = default;
};

// Property references per ReadPropertyMultiple: 4 below 160 bytes, 30 from 1200 on, else one per
// 40 bytes. Roughly 40 bytes of answer per property keeps an answer within the device's limit.
int initialBatchSize(std::uint32_t maxAPDU);

// Trend-log records per ReadRange: 5 below 120 bytes, 60 from 1440 on, else one per 24 bytes.
int trendChunkSize(std::uint32_t maxAPDU);

// Each access's object with each of its references, in order; one without references gives none.
std::vector<PropertyRead> flatten(const std::vector<ReadAccessSpec>& accesses);

// Accesses for one request: adjacent reads of the same object share one, any other read starts a
// new one (so reads of one object that are not adjacent give separate accesses).
std::vector<ReadAccessSpec> regroup(std::span<const PropertyRead> reads);

// The reads of an answer as ReadPropertyMultiple answers them: one entry per distinct object in
// the order the objects first occur, each with its results in the order collected.
std::vector<ReadAccessResult> group(std::vector<PropertyReadResult> results);

// The answer of one ReadPropertyMultiple in flat form, results in the device's order.
std::vector<PropertyReadResult> flattenResults(std::vector<ReadAccessResult> results);

}  // namespace delver::ReadBatching
