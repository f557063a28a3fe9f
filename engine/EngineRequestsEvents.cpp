/*
 * Collects a device's event summaries through GetEventInformation, one confirmed request per page,
 * each asked for after the object of the last summary held; an object repeated on a later page is
 * dropped.
 */
#include <unordered_set>

#include "engine/Cancellation.h"
#include "engine/ComplexAnswer.h"
#include "engine/EngineRequests.h"
#include "protocol/ServiceCodecEvents.h"

namespace delver::EngineRequests {

asio::awaitable<std::vector<EventSummary>> getEventInformation(std::shared_ptr<DelverEngine> engine,
                                                               DeviceAddress device) {
    std::vector<EventSummary> summaries;
    std::unordered_set<ObjectID> received;
    // The limit is checked only before a page, so a whole page is still taken: with 4990 held, a
    // page of 20 new objects leaves 5010.
    while (summaries.size() < eventSummaryLimit) {
        std::optional<ObjectID> lastReceived;
        if (!summaries.empty()) {
            lastReceived = summaries.back().object;
        }
        auto request = RequestDatagram::write(
            device, ConfirmedService::getEventInformation, [&](BACnetEncoder& data) {
                ServiceCodec::encodeGetEventInformation(data, lastReceived);
            });
        const auto response = co_await engine->request(std::move(request));
        auto page = decodeComplexAnswer(response, ServiceCodec::decodeGetEventInformationAck);

        std::size_t added = 0;
        for (auto& summary : page.summaries) {
            // insert returns false for an object already held, so that summary is skipped and not
            // counted in `added`.
            if (received.insert(summary.object).second) {
                summaries.push_back(std::move(summary));
                ++added;
            }
        }
        if (!page.moreEvents || added == 0) {
            break;
        }
        throwIfCancelled(co_await asio::this_coro::cancellation_state);
    }
    co_return summaries;
}

}  // namespace delver::EngineRequests
