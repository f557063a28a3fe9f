/*
 * Reads trend-log records by position with one ReadRange request and decodes the ComplexACK into a
 * LogRange.
 */
#include "engine/ComplexAnswer.h"
#include "engine/EngineRequests.h"
#include "protocol/ServiceCodecTrend.h"

namespace delver::EngineRequests {

asio::awaitable<LogRange> readRange(std::shared_ptr<DelverEngine> engine, ObjectID object,
                                    PropertyID property, std::uint32_t referenceIndex,
                                    std::int32_t count, DeviceAddress device) {
    auto request = RequestDatagram::write(
        std::move(device), ConfirmedService::readRange, [&](BACnetEncoder& data) {
            ServiceCodec::encodeReadRange(data, object, property, referenceIndex, count);
        });
    const auto response = co_await engine->request(std::move(request));
    // LogRange::decode serves as the service-data decoder, so its failures surface like those of
    // the other reads.
    co_return decodeComplexAnswer(response, LogRange::decode);
}

}  // namespace delver::EngineRequests
