// Typed requests that manage a device: COV subscriptions, communication control, restarts.

#include "engine/EngineRequests.h"
#include "protocol/COVSubscription.h"

namespace delver::EngineRequests {

asio::awaitable<void> subscribeCOV(std::shared_ptr<DelverEngine> engine, ObjectID object,
                                   std::uint32_t processID, std::optional<std::uint32_t> lifetime,
                                   DeviceAddress device) {
    // `confirmed` is assigned only when a lifetime is given, so a cancelling request keeps it as
    // constructed here.
    COVSubscription subscription{processID, object, std::nullopt, lifetime};
    if (lifetime) {
        subscription.confirmed = false;  // unconfirmed notifications need no answer from us
    }
    auto request = RequestDatagram::write(std::move(device), ConfirmedService::subscribeCOV,
                                          [&](BACnetEncoder& data) { subscription.encode(data); });
    // The answer itself is not used; reaching the next line means some acknowledgement came back.
    co_await engine->request(std::move(request));
}

namespace {

// The coroutines proper, each owning its copy of the request.
asio::awaitable<void> sendDeviceCommunicationControl(std::shared_ptr<DelverEngine> engine,
                                                     DeviceCommunicationControl control,
                                                     DeviceAddress device) {
    // The service data is encoded from this frame's own copy of `control`, when the coroutine is
    // first resumed.
    co_await engine->request(ConfirmedService::deviceCommunicationControl, control.encode(),
                             device);
}

asio::awaitable<void> sendReinitializeDevice(std::shared_ptr<DelverEngine> engine,
                                             ReinitializeDevice request, DeviceAddress device) {
    co_await engine->request(ConfirmedService::reinitializeDevice, request.encode(), device);
}

}  // namespace

// Not a coroutine itself: passing `control` to the by-value parameter copies it into the new
// coroutine's frame before this returns, so the caller's object may be destroyed before the
// request is sent.
asio::awaitable<void> deviceCommunicationControl(std::shared_ptr<DelverEngine> engine,
                                                 const DeviceCommunicationControl& control,
                                                 DeviceAddress device) {
    return sendDeviceCommunicationControl(std::move(engine), control, std::move(device));
}

// Same shape as deviceCommunicationControl: `request` is copied into sendReinitializeDevice's
// frame here, and only that copy is encoded later.
asio::awaitable<void> reinitializeDevice(std::shared_ptr<DelverEngine> engine,
                                         const ReinitializeDevice& request, DeviceAddress device) {
    return sendReinitializeDevice(std::move(engine), request, std::move(device));
}

}  // namespace delver::EngineRequests
