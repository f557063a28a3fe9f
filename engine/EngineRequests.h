#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/DelverEngine.h"
#include "link/Asio.h"
#include "link/DeviceAddress.h"
#include "protocol/BACnetValue.h"
#include "protocol/DeviceCommunicationControl.h"
#include "protocol/EventSummary.h"
#include "protocol/LogRange.h"
#include "protocol/ObjectID.h"
#include "protocol/PropertyID.h"
#include "protocol/PropertyReference.h"
#include "protocol/ReadAccess.h"
#include "protocol/WriteRequest.h"

// One typed operation per confirmed service: each encodes its service data, sends it as one
// confirmed request through `DelverEngine::request` and turns the answer into its result. They
// hold no state and may run in any number of coroutines at once; the engine still sends one
// request at a time to each device.
//
// Every failure of the request (error, reject, abort, timeout, not running, busy, malformed) is
// thrown on unchanged as RequestFailure. Where a ComplexACK is expected, a SimpleACK or service
// data that does not decode throws RequestFailure::malformed. The operations without a result
// take any acknowledgement, simple or complex, as success and never look at its data.
//
// The engine is taken by value (shared) so that it outlives every suspension of the operation.
//
// The requests that are aggregates owning memory (device control, reinitialize, write) are taken
// only by name and copied before the call returns: a braced temporary of them inside a co_await
// expression has its members destroyed twice under g++ 12 (see DeviceReader.h), so the overloads
// for temporaries are deleted.
namespace delver::EngineRequests {

// GetEventInformation stops asking for further pages once this many summaries are held.
inline constexpr std::size_t eventSummaryLimit = 5000;

// ReadProperty: the values of the acknowledgement. The object and property the device repeats
// are not compared with the request.
asio::awaitable<std::vector<BACnetValue>> readProperty(std::shared_ptr<DelverEngine> engine,
                                                       ObjectID object, PropertyReference reference,
                                                       DeviceAddress device);

// ReadPropertyMultiple: the results exactly as decoded, one request.
asio::awaitable<std::vector<ReadAccessResult>> readPropertyMultiple(
    std::shared_ptr<DelverEngine> engine, std::vector<ReadAccessSpec> accesses,
    DeviceAddress device);

// ReadRange by position: `count` records from `referenceIndex` on (back from it when negative).
asio::awaitable<LogRange> readRange(std::shared_ptr<DelverEngine> engine, ObjectID object,
                                    PropertyID property, std::uint32_t referenceIndex,
                                    std::int32_t count, DeviceAddress device);

// GetEventInformation, page by page, each page asked for after the last object received. The
// summaries of all pages in the order received, each object once.
//
// Paging ends when a page says no more events follow, when it brings no object that was not
// already received (a device that ignores the last-received object would otherwise be asked the
// same page over and over), or when `eventSummaryLimit` summaries are held. Cancellation of the
// calling coroutine is checked between pages; a failed page throws and drops what came before.
asio::awaitable<std::vector<EventSummary>> getEventInformation(std::shared_ptr<DelverEngine> engine,
                                                               DeviceAddress device);

// SubscribeCOV for unconfirmed notifications during `lifetime` seconds; without a lifetime the
// request cancels the subscription (process id and object only).
asio::awaitable<void> subscribeCOV(std::shared_ptr<DelverEngine> engine, ObjectID object,
                                   std::uint32_t processID, std::optional<std::uint32_t> lifetime,
                                   DeviceAddress device);

asio::awaitable<void> deviceCommunicationControl(std::shared_ptr<DelverEngine> engine,
                                                 const DeviceCommunicationControl& control,
                                                 DeviceAddress device);
asio::awaitable<void> deviceCommunicationControl(std::shared_ptr<DelverEngine> engine,
                                                 DeviceCommunicationControl&& control,
                                                 DeviceAddress device) = delete;

asio::awaitable<void> reinitializeDevice(std::shared_ptr<DelverEngine> engine,
                                         const ReinitializeDevice& request, DeviceAddress device);
asio::awaitable<void> reinitializeDevice(std::shared_ptr<DelverEngine> engine,
                                         ReinitializeDevice&& request,
                                         DeviceAddress device) = delete;

asio::awaitable<void> writeProperty(std::shared_ptr<DelverEngine> engine,
                                    const WriteRequest& request, DeviceAddress device);
asio::awaitable<void> writeProperty(std::shared_ptr<DelverEngine> engine, WriteRequest&& request,
                                    DeviceAddress device) = delete;

}  // namespace delver::EngineRequests
