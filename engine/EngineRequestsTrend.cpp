#include "engine/ComplexAnswer.h"
#include "engine/EngineRequests.h"
#include "protocol/ServiceCodecTrend.h"

namespace delver::EngineRequests {

asio::awaitable<LogRange> readRange(std::shared_ptr<DelverEngine> engine, ObjectID object,
                                    PropertyID property, std::uint32_t referenceIndex,
                                    std::int32_t count, DeviceAddress device) {
    const auto response = co_await engine->request(
        ConfirmedService::readRange,
        ServiceCodec::encodeReadRange(object, property, referenceIndex, count), device);
    co_return decodeComplexAnswer(response, LogRange::decode);
}

}  // namespace delver::EngineRequests
