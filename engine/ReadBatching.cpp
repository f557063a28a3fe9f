/*
 * Sizes read batches from a device's maximum APDU and converts between the grouped
 * ReadPropertyMultiple form and a flat list of (object, property) pairs, so a batch can be cut at
 * any single read and its answers joined again.
 */
#include "engine/ReadBatching.h"

#include <unordered_map>

namespace delver::ReadBatching {

int initialBatchSize(std::uint32_t maxAPDU) {
    if (maxAPDU < 160) {
        return 4;
    }
    if (maxAPDU >= 1200) {
        return 30;
    }
    // Integer division truncates: 480 gives 12 references and 1199 gives 29, just under the cap of
    // 30.
    return static_cast<int>(maxAPDU / 40);
}

int trendChunkSize(std::uint32_t maxAPDU) {
    if (maxAPDU < 120) {
        return 5;
    }
    if (maxAPDU >= 1440) {
        return 60;
    }
    // Truncating as well: 480 gives 20 records and 1439 gives 59, just under the cap of 60.
    return static_cast<int>(maxAPDU / 24);
}

std::vector<PropertyRead> flatten(const std::vector<ReadAccessSpec>& accesses) {
    std::vector<PropertyRead> reads;
    for (const auto& access : accesses) {
        for (const auto& reference : access.properties) {
            reads.push_back({access.object, reference});
        }
    }
    return reads;
}

std::vector<ReadAccessSpec> regroup(std::span<const PropertyRead> reads) {
    std::vector<ReadAccessSpec> accesses;
    for (const auto& read : reads) {
        if (accesses.empty() || accesses.back().object != read.object) {
            accesses.push_back({read.object, {}});
        }
        accesses.back().properties.push_back(read.reference);
    }
    return accesses;
}

std::vector<ReadAccessResult> group(std::vector<PropertyReadResult> results) {
    std::vector<ReadAccessResult> grouped;
    std::unordered_map<ObjectID, std::size_t> positions;
    for (auto& entry : results) {
        // try_emplace stores the index a new object will take; for an object already seen it
        // returns the stored one, so results for objects A, B, A give A with two results, then B.
        const auto [position, added] = positions.try_emplace(entry.object, grouped.size());
        if (added) {
            grouped.push_back({entry.object, {}});
        }
        grouped[position->second].results.push_back(std::move(entry.result));
    }
    return grouped;
}

std::vector<PropertyReadResult> flattenResults(std::vector<ReadAccessResult> results) {
    std::vector<PropertyReadResult> flat;
    for (auto& object : results) {
        for (auto& result : object.results) {
            // Each result is moved out of `results`, which is taken by value and owned here.
            flat.push_back({object.object, std::move(result)});
        }
    }
    return flat;
}

}  // namespace delver::ReadBatching
