#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/DelverEngine.h"
#include "engine/ReadBatching.h"
#include "link/Asio.h"
#include "link/DeviceAddress.h"
#include "link/DiscoveredDevice.h"
#include "protocol/BACnetValue.h"
#include "protocol/DeviceCommunicationControl.h"
#include "protocol/EventSummary.h"
#include "protocol/LogRecord.h"
#include "protocol/ObjectID.h"
#include "protocol/PropertyReference.h"
#include "protocol/PropertyResult.h"
#include "protocol/ReadAccess.h"

namespace delver {

// The per-device reader: everything the program reads from or writes to one device goes through
// it. It reads property batches with ReadPropertyMultiple sized from the device's maximum APDU,
// shrinks them when the device refuses an answer as too long, and falls back to single
// ReadProperty requests when the device does not support ReadPropertyMultiple or refuses a batch.
// What it learns (no ReadPropertyMultiple, a smaller batch) it keeps for its whole life.
//
// An actor: every operation runs on the reader's own strand, so operations interleave only while
// one of them waits for the engine; the state is read afresh before every batch. The operations
// are coroutines the caller awaits from any executor; they hop onto the strand themselves and
// give their result back on the caller's executor. Each returns its whole result or throws a
// RequestFailure, or asio::system_error(operation_aborted) when cancelled; nothing partial.
//
// Cancellation comes through the awaiting coroutine's cancellation slot and is checked only
// before each batch, single read, object-list chunk, trend-log chunk and further event page; a
// request already handed to the engine runs to its answer. Progress callbacks run on the strand,
// inside the operation: they must return at once (the model's only post to its own thread, see
// ReaderTask.h).
//
// Created through `create` and held by shared pointer: a running operation keeps its reader.
//
// Awaiting an operation from a coroutine: g++ 12 miscompiles a full-expression that holds a
// co_await and also aggregate-initializes a temporary whose members have destructors, such as the
// closure of a lambda that captures by value or a braced `ReinitializeDevice{state, password}`.
// It builds the members in one slot of the coroutine frame and the object in another, and at the
// end of the full-expression destroys both: every captured shared_ptr is released twice (garbage
// counts, use after free), every string or vector freed twice. The fault lies in the awaiting
// coroutine's own frame, so nothing the operation does with its arguments can repair it; it hits
// a capturing lambda anywhere in that expression, not only one handed to the operation. Build
// such values in a statement of their own and pass them by name:
//
//     const DeviceReader::Progress progress = [holder](int done, int total) { ... };
//     auto objects = co_await reader->readObjectList(progress);
//
// The operations take progress callbacks and the device control requests (which may carry a
// password) only by name: their overloads for temporaries are deleted, so the unsafe form does
// not compile. Every operation copies what it is given before it returns, so the named values may
// end before the co_await. Braced lists of values (`{BACnetValue::real(1)}`) inside a co_await
// do not compile under g++ 12; vectors returned by a function are safe there.
class DeviceReader : public std::enable_shared_from_this<DeviceReader> {
  public:
    using Executor = asio::strand<asio::any_io_executor>;
    // (done, total).
    using Progress = std::function<void(int, int)>;

    // Object-list elements read per step when the list does not fit one answer.
    static constexpr std::uint32_t objectListChunk = 50;
    // An object list read element by element may have at most this many entries.
    static constexpr std::uint64_t maxObjectListLength = 100'000;

    // The reader's coroutines run on a strand of `executor`.
    static std::shared_ptr<DeviceReader> create(std::shared_ptr<DelverEngine> engine,
                                                DiscoveredDevice device,
                                                asio::any_io_executor executor);

    DeviceReader(const DeviceReader&) = delete;
    DeviceReader& operator=(const DeviceReader&) = delete;

    // Fixed at creation; readable from any thread.
    const DiscoveredDevice& device() const { return device_; }
    const Executor& executor() const { return strand_; }
    DeviceAddress address() const { return device_.address; }
    // The device object: type device and the device's instance (low 22 bits).
    ObjectID deviceObject() const;

    // Whether batches still go out as ReadPropertyMultiple, and the references per batch.
    asio::awaitable<bool> usesReadPropertyMultiple();
    asio::awaitable<int> batch();

    // The device's object list: whole in one ReadProperty when the device can send it, else its
    // length and then its elements in chunks of 50 with progress (last index, length) after
    // each chunk. Elements whose read fails are left out. A length above 100,000, missing or not
    // unsigned, is malformed.
    asio::awaitable<std::vector<ObjectID>> readObjectList(const Progress& progress = {});
    // A callback made in the call is refused: name it first (see above).
    asio::awaitable<std::vector<ObjectID>> readObjectList(Progress&& progress) = delete;

    // One result per distinct object in the order the objects first occur, holding what the
    // device answered (properties it left out are missing). A property the device refuses becomes
    // a failed PropertyResult; only transport failures and cancellation are thrown.
    asio::awaitable<std::vector<ReadAccessResult>> readPropertyMultiple(
        std::vector<ReadAccessSpec> accesses);

    // Every property of the object: property all, else the object's property list, else the
    // built-in list for its type (only the properties that have values).
    asio::awaitable<std::vector<PropertyResult>> readAllProperties(ObjectID object);

    // The newest `maxRecords` records of a trend log, oldest first, read by position in chunks
    // sized from the maximum APDU; progress (records read, capped at the number to read; that
    // number) after each chunk.
    asio::awaitable<std::vector<LogRecord>> readTrendLog(ObjectID object, int maxRecords,
                                                         const Progress& progress = {});
    // A callback made in the call is refused: name it first (see above).
    asio::awaitable<std::vector<LogRecord>> readTrendLog(ObjectID object, int maxRecords,
                                                         Progress&& progress) = delete;

    // The device's events and alarms, all pages.
    asio::awaitable<std::vector<EventSummary>> readEvents();

    // Subscribes for unconfirmed notifications during `lifetime` seconds, or cancels the
    // subscription without a lifetime.
    asio::awaitable<void> subscribeCOV(ObjectID object, std::uint32_t processID,
                                       std::optional<std::uint32_t> lifetime);
    // Requests made in the call are refused: name them first (see above).
    asio::awaitable<void> deviceCommunicationControl(const DeviceCommunicationControl& control);
    asio::awaitable<void> deviceCommunicationControl(DeviceCommunicationControl&& control) = delete;
    asio::awaitable<void> reinitializeDevice(const ReinitializeDevice& request);
    asio::awaitable<void> reinitializeDevice(ReinitializeDevice&& request) = delete;
    // A single null value at a priority releases that priority.
    asio::awaitable<void> writeProperty(ObjectID object, PropertyReference reference,
                                        std::vector<BACnetValue> values,
                                        std::optional<std::uint8_t> priority);

  private:
    using Self = std::shared_ptr<DeviceReader>;
    using PropertyRead = ReadBatching::PropertyRead;
    using PropertyReadResult = ReadBatching::PropertyReadResult;

    DeviceReader(std::shared_ptr<DelverEngine> engine, DiscoveredDevice device,
                 asio::any_io_executor executor);

    // Runs `operation` as a coroutine of its own on the strand, without Asio's implicit
    // cancellation checks (only the reader's own checks apply), and resumes the caller with its
    // result.
    template <typename T>
    asio::awaitable<T> onStrand(asio::awaitable<T> operation);

    // The operations proper, running on the strand. Static, with the reader by value, so that
    // nothing they use can go away while they wait.
    static asio::awaitable<bool> supportsMultipleHere(Self self);
    static asio::awaitable<int> batchHere(Self self);
    static asio::awaitable<std::vector<ReadAccessResult>> readBatches(
        Self self, std::vector<ReadAccessSpec> accesses);
    static asio::awaitable<std::vector<PropertyReadResult>> readIndividually(
        Self self, std::vector<PropertyRead> reads);
    static asio::awaitable<std::vector<ObjectID>> readObjectListHere(Self self, Progress progress);
    static asio::awaitable<std::vector<PropertyResult>> readAllPropertiesHere(Self self,
                                                                              ObjectID object);
    static asio::awaitable<std::vector<LogRecord>> readTrendLogHere(Self self, ObjectID object,
                                                                    int maxRecords,
                                                                    Progress progress);

    const DiscoveredDevice device_;
    const std::shared_ptr<DelverEngine> engine_;
    const Executor strand_;

    // Touched only on the strand. Each changes in one direction only, for the reader's life.
    bool supportsMultiple_ = true;
    int batch_;
};

namespace detail {

// Turns off Asio's check at every co_await of the coroutine thread it runs in, so that
// cancellation is seen only where the reader checks it.
template <typename T>
asio::awaitable<T> withReaderCancellationChecks(asio::awaitable<T> operation) {
    co_await asio::this_coro::throw_if_cancelled(false);
    if constexpr (std::is_void_v<T>) {
        co_await std::move(operation);
    } else {
        co_return co_await std::move(operation);
    }
}

}  // namespace detail

template <typename T>
asio::awaitable<T> DeviceReader::onStrand(asio::awaitable<T> operation) {
    return asio::co_spawn(strand_, detail::withReaderCancellationChecks(std::move(operation)),
                          asio::use_awaitable);
}

}  // namespace delver
