// The model's machinery that its public face keeps out of sight: the engine, the readers' thread
// and the readers, the running tasks and the timers. Only the model's own sources include it.
#pragma once

#include <QTimer>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/DelverModel.h"
#include "app/FreedMemory.h"
#include "app/ModelTask.h"
#include "app/QtCallbackExecutor.h"
#include "app/ReaderThread.h"
#include "engine/DelverEngine.h"
#include "engine/DeviceReader.h"
#include "link/Asio.h"

namespace delver {

// Held by the model through `d_` and built with it. Its members are declared in the order they
// are built, so they go in the reverse: the tasks and readers before the engine, the engine
// before the readers' thread, that before the callback executor. The model's destructor stops
// the engine and lets the readers finish before any of them goes.
struct DelverModel::Private {
    explicit Private(DelverModel& model);

    // The reader of a listed device, when it has one.
    std::shared_ptr<DeviceReader> readerFor(const std::string& id) const;
    // Whether `reader` is still the device's reader: no read again or Start has replaced it.
    bool isReaderOf(const std::string& id, const std::weak_ptr<DeviceReader>& reader) const;
    // A device that a management request may go to: listed, with a reader, while running.
    struct ManagedDevice {
        std::shared_ptr<DeviceReader> reader;
        // As a sentence names it.
        std::string name;
    };
    std::optional<ManagedDevice> managedDevice(const std::string& deviceID) const;
    // Asks the user to confirm; the device's reader once they have, or none when they refused
    // or when, meanwhile (the alert runs its own event loop), the user stopped, started or
    // searched again so that the model no longer runs the same run or lists the device.
    std::shared_ptr<DeviceReader> confirmedReader(const std::string& deviceID,
                                                  const std::string& title, const std::string& text,
                                                  const std::string& action);

    // The steps of one device's reading task.
    void readIdentity(const std::string& id, ModelTask task);
    void readObjects(const std::string& id, ModelTask task);
    void readRows(const std::string& id, ModelTask task,
                  std::shared_ptr<const std::vector<ObjectID>> objects, std::size_t from);

    // Runs one management request (its log line on success) through the device's reader.
    // `request` is what `operation` was made from; it is kept until the operation ends.
    void runManagement(const std::shared_ptr<DeviceReader>& reader, asio::awaitable<void> operation,
                       std::shared_ptr<const void> request, std::string logText,
                       std::string deviceName);

    // Reads `accesses` from the device with this id and puts the answers in its rows. A failure
    // is silent: the rows keep what they showed.
    void readRowsQuietly(const std::shared_ptr<DeviceReader>& reader, const std::string& id,
                         std::vector<ReadAccessSpec> accesses);

    DelverModel& owner;
    std::shared_ptr<QtCallbackExecutor> callbacks;
    std::unique_ptr<ReaderThread> readerThread;
    std::shared_ptr<DelverEngine> engine;
    // Children of the model: a firing after it is gone cannot happen.
    QTimer* plotTimer = nullptr;
    QTimer* covTimer = nullptr;
    QTimer* refreshTimer = nullptr;
    QTimer* hintTimer = nullptr;
    // Hands what a burst of devices freed back to the system once reading, Stop or Start settle.
    FreedMemory* freedMemory = nullptr;
    std::unordered_map<std::string, std::shared_ptr<DeviceReader>> readers;
    std::unordered_map<std::string, ModelTask> loadTasks;
    std::optional<ModelTask> propertyTask;
    std::optional<ModelTask> trendTask;
    // Devices the engine could not queue since the last Who-Is (or Start): the problem shown.
    std::uint64_t devicesNotListed = 0;
};

}  // namespace delver
