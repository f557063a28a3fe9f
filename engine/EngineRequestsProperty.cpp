// Typed requests on properties: ReadProperty, ReadPropertyMultiple and WriteProperty.

#include "engine/ComplexAnswer.h"
#include "engine/EngineRequests.h"
#include "protocol/ServiceCodecProperty.h"
#include "protocol/ServiceCodecPropertyMultiple.h"

namespace delver::EngineRequests {

asio::awaitable<std::vector<BACnetValue>> readProperty(std::shared_ptr<DelverEngine> engine,
                                                       ObjectID object, PropertyReference reference,
                                                       DeviceAddress device) {
    // Encodes through writeShort, with ServiceCodec::maxReadPropertySize as its template argument
    // and a lambda that returns the encoder's result, unlike the BACnetEncoder form used by the
    // other requests.
    auto request = RequestDatagram::writeShort<ServiceCodec::maxReadPropertySize>(
        std::move(device), ConfirmedService::readProperty,
        [&](auto data) { return ServiceCodec::encodeReadProperty(object, reference, data); });
    const auto response = co_await engine->request(std::move(request));
    // Only the decoded values leave; the rest of the acknowledgement is discarded here.
    co_return decodeComplexAnswer(response, ServiceCodec::decodeReadPropertyAck).values;
}

// `accesses` is taken by value, so it lives in the coroutine frame for the lambda that reads it by
// reference.
asio::awaitable<std::vector<ReadAccessResult>> readPropertyMultiple(
    std::shared_ptr<DelverEngine> engine, std::vector<ReadAccessSpec> accesses,
    DeviceAddress device) {
    auto request = RequestDatagram::write(
        std::move(device), ConfirmedService::readPropertyMultiple,
        [&](BACnetEncoder& data) { ServiceCodec::encodeReadPropertyMultiple(data, accesses); });
    const auto response = co_await engine->request(std::move(request));
    co_return decodeComplexAnswer(response, ServiceCodec::decodeReadPropertyMultipleAck);
}

namespace {

// The coroutine proper, owning its copy of the request.
asio::awaitable<void> sendWriteProperty(std::shared_ptr<DelverEngine> engine, WriteRequest request,
                                        DeviceAddress device) {
    // `request` is this frame's copy, made when writeProperty called sendWriteProperty, so
    // encoding never reads the caller's object.
    auto datagram = RequestDatagram::write(
        std::move(device), ConfirmedService::writeProperty,
        [&](BACnetEncoder& data) { ServiceCodec::encodeWriteProperty(data, request); });
    co_await engine->request(std::move(datagram));
}

}  // namespace

// A plain function returning the awaitable: the copy into sendWriteProperty's parameter happens
// before it returns, which lets callers pass an object that dies right after.
asio::awaitable<void> writeProperty(std::shared_ptr<DelverEngine> engine,
                                    const WriteRequest& request, DeviceAddress device) {
    return sendWriteProperty(std::move(engine), request, std::move(device));
}

}  // namespace delver::EngineRequests
