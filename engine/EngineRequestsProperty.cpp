// Typed requests on properties: ReadProperty, ReadPropertyMultiple and WriteProperty.

#include "engine/ComplexAnswer.h"
#include "engine/EngineRequests.h"
#include "protocol/ServiceCodecProperty.h"
#include "protocol/ServiceCodecPropertyMultiple.h"

namespace delver::EngineRequests {

asio::awaitable<std::vector<BACnetValue>> readProperty(std::shared_ptr<DelverEngine> engine,
                                                       ObjectID object, PropertyReference reference,
                                                       DeviceAddress device) {
    const auto response =
        co_await engine->request(ConfirmedService::readProperty,
                                 ServiceCodec::encodeReadProperty(object, reference), device);
    co_return decodeComplexAnswer(response, ServiceCodec::decodeReadPropertyAck).values;
}

asio::awaitable<std::vector<ReadAccessResult>> readPropertyMultiple(
    std::shared_ptr<DelverEngine> engine, std::vector<ReadAccessSpec> accesses,
    DeviceAddress device) {
    const auto response =
        co_await engine->request(ConfirmedService::readPropertyMultiple,
                                 ServiceCodec::encodeReadPropertyMultiple(accesses), device);
    co_return decodeComplexAnswer(response, ServiceCodec::decodeReadPropertyMultipleAck);
}

namespace {

// The coroutine proper, owning its copy of the request.
asio::awaitable<void> sendWriteProperty(std::shared_ptr<DelverEngine> engine, WriteRequest request,
                                        DeviceAddress device) {
    co_await engine->request(ConfirmedService::writeProperty,
                             ServiceCodec::encodeWriteProperty(request), device);
}

}  // namespace

asio::awaitable<void> writeProperty(std::shared_ptr<DelverEngine> engine,
                                    const WriteRequest& request, DeviceAddress device) {
    return sendWriteProperty(std::move(engine), request, std::move(device));
}

}  // namespace delver::EngineRequests
