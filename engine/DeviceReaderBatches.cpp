// Batched reading: ReadPropertyMultiple in batches, with its fallbacks down to single reads.

#include <algorithm>
#include <optional>

#include "engine/Cancellation.h"
#include "engine/ComplexAnswer.h"
#include "engine/DeviceReader.h"
#include "engine/DeviceRefusal.h"
#include "engine/EngineRequests.h"
#include "protocol/ServiceCodecPropertyMultiple.h"

namespace delver {

// Walks an offset through the flattened references one batch at a time and rereads
// supportsMultiple_ and batch_ on every pass, since another operation on the strand may have
// changed them while this one waited. The per-reference results are regrouped by object at the
// end.
asio::awaitable<std::vector<ReadAccessResult>> DeviceReader::readBatches(
    Self self, std::vector<ReadAccessSpec> accesses) {
    const std::vector<PropertyRead> reads = ReadBatching::flatten(accesses);
    std::vector<PropertyReadResult> collected;
    std::size_t offset = 0;
    while (offset < reads.size()) {
        throwIfCancelled(co_await asio::this_coro::cancellation_state);

        // Once ReadPropertyMultiple has been given up, everything from offset on is read singly
        // and the loop ends.
        if (!self->supportsMultiple_) {
            auto results = co_await readIndividually(
                self, std::vector<PropertyRead>(reads.begin() + static_cast<std::ptrdiff_t>(offset),
                                                reads.end()));
            std::move(results.begin(), results.end(), std::back_inserter(collected));
            break;
        }

        // With 7 reads and batch_ 4, offset 0 gives a batch of 4 and offset 4 a batch of 3.
        const std::size_t end =
            std::min(offset + static_cast<std::size_t>(self->batch_), reads.size());
        const auto batch = std::span(reads).subspan(offset, end - offset);
        // Set in the handler and acted on after the try, because a co_await may not appear inside
        // a catch handler.
        std::optional<RequestFailure> failure;
        try {
            const auto grouped = ReadBatching::regroup(batch);
            auto request = RequestDatagram::write(
                self->address(), ConfirmedService::readPropertyMultiple, [&](BACnetEncoder& data) {
                    ServiceCodec::encodeReadPropertyMultiple(data, grouped);
                });
            const auto response = co_await self->engine_->request(std::move(request));
            auto answer =
                decodeComplexAnswer(response, ServiceCodec::decodeReadPropertyMultipleAck);
            auto results = ReadBatching::flattenResults(std::move(answer));
            std::move(results.begin(), results.end(), std::back_inserter(collected));
            // Only a successful answer or a batch read singly moves offset on. The other failure
            // paths leave it, so the same references go out again, smaller or one by one.
            offset = end;
            continue;
        } catch (const RequestFailure& caught) {
            failure = caught;
        }

        // The service is unsupported, so no later batch uses ReadPropertyMultiple, and the next
        // pass reads from this same offset singly.
        if (failure->isServiceUnsupported()) {
            self->supportsMultiple_ = false;
        } else if (failure->isTooLong()) {
            // The answer was too long, so the batch is halved (16 to 8) and the same offset is
            // retried. A batch of one that is still too long gives up ReadPropertyMultiple
            // instead, so the loop always moves on.
            if (self->batch_ >= 2) {
                self->batch_ /= 2;
            } else {
                self->supportsMultiple_ = false;
            }
        } else if (isDeviceRefusal(*failure)) {
            // This batch alone goes property by property; the next one tries again as a whole.
            auto results = co_await readIndividually(
                self, std::vector<PropertyRead>(batch.begin(), batch.end()));
            std::move(results.begin(), results.end(), std::back_inserter(collected));
            offset = end;
        } else {
            // A failure on the way to the device ends the whole operation, and the results
            // collected so far are dropped.
            throw *failure;
        }
    }
    co_return ReadBatching::group(std::move(collected));
}

// Sends one ReadProperty per reference, in order, and checks cancellation before each. A device
// refusal becomes a failed result for that property; any other failure is rethrown.
asio::awaitable<std::vector<ReadBatching::PropertyReadResult>> DeviceReader::readIndividually(
    Self self, std::vector<PropertyRead> reads) {
    std::vector<PropertyReadResult> results;
    results.reserve(reads.size());
    for (const auto& read : reads) {
        throwIfCancelled(co_await asio::this_coro::cancellation_state);
        std::optional<PropertyResult::Outcome> outcome;
        try {
            outcome = PropertyResult::Outcome::value(co_await EngineRequests::readProperty(
                self->engine_, read.object, read.reference, self->address()));
        } catch (const RequestFailure& failure) {
            // Every refusal, a malformed answer included, belongs to this property alone.
            if (!isDeviceRefusal(failure)) {
                throw;
            }
            outcome = PropertyResult::Outcome::failure(failure);
        }
        results.push_back({read.object, PropertyResult{read.reference, std::move(*outcome)}});
    }
    co_return results;
}

}  // namespace delver
