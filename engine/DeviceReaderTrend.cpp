// The newest records of a trend log, by position, in chunks the device can send.

#include <algorithm>
#include <limits>
#include <optional>

#include "engine/Cancellation.h"
#include "engine/DeviceReader.h"
#include "engine/EngineRequests.h"

namespace delver {

asio::awaitable<std::vector<LogRecord>> DeviceReader::readTrendLog(ObjectID object, int maxRecords,
                                                                   const Progress& progress) {
    return onStrand(readTrendLogHere(shared_from_this(), object, maxRecords, progress));
}

asio::awaitable<std::vector<LogRecord>> DeviceReader::readTrendLogHere(Self self, ObjectID object,
                                                                       int maxRecords,
                                                                       Progress progress) {
    // Named, never braced inside a co_await (see DeviceReader.h).
    const PropertyReference recordCountReference{PropertyID::recordCount, std::nullopt};
    const auto countValues = co_await EngineRequests::readProperty(
        self->engine_, object, recordCountReference, self->address());
    const auto recordCount = countValues.empty() ? std::nullopt : countValues.front().asUnsigned();
    // The standard's record count is 32 bits; positions could not reach beyond that.
    if (!recordCount || *recordCount > std::numeric_limits<std::uint32_t>::max()) {
        throw RequestFailure::malformed();
    }

    const std::uint64_t wanted = static_cast<std::uint64_t>(std::max(maxRecords, 0));
    const std::uint64_t total = std::min(*recordCount, wanted);
    std::vector<LogRecord> records;
    if (total == 0) {
        co_return records;
    }

    int chunk = ReadBatching::trendChunkSize(self->device_.maxAPDU);
    // Positions count from 1: the newest `total` records.
    std::uint64_t position = *recordCount - total + 1;
    throwIfCancelled(co_await asio::this_coro::cancellation_state);
    while (true) {
        const auto count = static_cast<std::int32_t>(
            std::min<std::uint64_t>(total - records.size(), static_cast<std::uint64_t>(chunk)));
        std::optional<RequestFailure> failure;
        try {
            auto range = co_await EngineRequests::readRange(
                self->engine_, object, PropertyID::logBuffer, static_cast<std::uint32_t>(position),
                count, self->address());
            if (range.records.empty()) {
                co_return records;
            }
            position += range.records.size();
            std::move(range.records.begin(), range.records.end(), std::back_inserter(records));
            const auto done = std::min<std::uint64_t>(records.size(), total);
            if (progress) {
                progress(static_cast<int>(done), static_cast<int>(total));
            }
            // A device that sends more than asked may run the position past 32 bits: nothing
            // could be asked for there.
            if (records.size() >= total || position > std::numeric_limits<std::uint32_t>::max()) {
                co_return records;
            }
        } catch (const RequestFailure& caught) {
            failure = caught;
        }
        if (failure) {
            if (!failure->isTooLong() || chunk < 2) {
                throw *failure;
            }
            chunk /= 2;
        }
        throwIfCancelled(co_await asio::this_coro::cancellation_state);
    }
}

}  // namespace delver
