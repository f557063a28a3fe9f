/*
 * Stands for one discovered device and sends the engine's requests to it. Every public coroutine
 * is handed to onStrand, so its work runs on a strand made from the executor given at creation.
 * The reader's own state, whether ReadPropertyMultiple is supported and the current batch size, is
 * only read or changed there. Coroutines that touch that state take a Self from
 * shared_from_this(), which keeps the reader alive while they are suspended.
 */
#include "engine/DeviceReader.h"

#include "engine/EngineRequests.h"

namespace delver {

// The reader must live in a shared_ptr, because every wrapper below calls shared_from_this().
// Building it here with a direct new also works when the constructor is not public.
std::shared_ptr<DeviceReader> DeviceReader::create(std::shared_ptr<DelverEngine> engine,
                                                   DiscoveredDevice device,
                                                   asio::any_io_executor executor) {
    return std::shared_ptr<DeviceReader>(
        new DeviceReader(std::move(engine), std::move(device), std::move(executor)));
}

DeviceReader::DeviceReader(std::shared_ptr<DelverEngine> engine, DiscoveredDevice device,
                           asio::any_io_executor executor)
    : device_(std::move(device)),
      engine_(std::move(engine)),
      strand_(asio::make_strand(std::move(executor))),
      batch_(ReadBatching::initialBatchSize(device_.maxAPDU)) {}

ObjectID DeviceReader::deviceObject() const {
    return ObjectID(ObjectType::device, device_.instance);
}

// These "Here" coroutines read members with no locking. They are correct only when the public
// wrappers have already placed them on the strand.
asio::awaitable<bool> DeviceReader::supportsMultipleHere(Self self) {
    co_return self->supportsMultiple_;
}

asio::awaitable<int> DeviceReader::batchHere(Self self) {
    co_return self->batch_;
}

// Read on the strand, so the answer matches what the batch readers last wrote there.
asio::awaitable<bool> DeviceReader::usesReadPropertyMultiple() {
    return onStrand(supportsMultipleHere(shared_from_this()));
}

asio::awaitable<int> DeviceReader::batch() {
    return onStrand(batchHere(shared_from_this()));
}

asio::awaitable<std::vector<ReadAccessResult>> DeviceReader::readPropertyMultiple(
    std::vector<ReadAccessSpec> accesses) {
    // The accesses are moved into readBatches, and the Self argument keeps the reader alive until
    // every batch has finished.
    return onStrand(readBatches(shared_from_this(), std::move(accesses)));
}

asio::awaitable<std::vector<ObjectID>> DeviceReader::readObjectList(const Progress& progress) {
    return onStrand(readObjectListHere(shared_from_this(), progress));
}

asio::awaitable<std::vector<PropertyResult>> DeviceReader::readAllProperties(ObjectID object) {
    return onStrand(readAllPropertiesHere(shared_from_this(), object));
}

// These wrappers use no reader state and only forward to EngineRequests with address(). They still
// run on the same strand as the rest of the reader's work.
asio::awaitable<std::vector<EventSummary>> DeviceReader::readEvents() {
    return onStrand(EngineRequests::getEventInformation(engine_, address()));
}

asio::awaitable<void> DeviceReader::subscribeCOV(ObjectID object, std::uint32_t processID,
                                                 std::optional<std::uint32_t> lifetime) {
    return onStrand(EngineRequests::subscribeCOV(engine_, object, processID, lifetime, address()));
}

asio::awaitable<void> DeviceReader::deviceCommunicationControl(
    const DeviceCommunicationControl& control) {
    return onStrand(EngineRequests::deviceCommunicationControl(engine_, control, address()));
}

asio::awaitable<void> DeviceReader::reinitializeDevice(const ReinitializeDevice& request) {
    return onStrand(EngineRequests::reinitializeDevice(engine_, request, address()));
}

asio::awaitable<void> DeviceReader::writeProperty(ObjectID object, PropertyReference reference,
                                                  std::vector<BACnetValue> values,
                                                  std::optional<std::uint8_t> priority) {
    // The request owns the moved values and reference. It is built before onStrand, so it must
    // stay valid for the call.
    const WriteRequest request{object, std::move(reference), std::move(values), priority};
    return onStrand(EngineRequests::writeProperty(engine_, request, address()));
}

}  // namespace delver
