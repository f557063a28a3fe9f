// The model's machinery that its public face keeps out of sight: the engine, the readers' thread
// and the readers, the running tasks and the timers. Only the model's own sources include it.
#pragma once

#include <QPointer>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "app/DelverModel.h"
#include "app/FreedMemory.h"
#include "app/ModelTask.h"
#include "app/ModelTicket.h"
#include "app/QtCallbackExecutor.h"
#include "app/ReaderThread.h"
#include "engine/DelverEngine.h"
#include "engine/DeviceReader.h"
#include "engine/ReaderTask.h"
#include "link/Asio.h"

namespace delver {

// Held by the model through `d_` and built with it. Its members are declared in the order they
// are built, so they go in the reverse: the tasks and readers before the engine, the engine
// before the readers' thread, that before the callback executor. The model's destructor stops
// the engine and lets the readers finish before any of them goes.
struct DelverModel::Private {
    explicit Private(DelverModel& model);

    // --- Whether an answer is still wanted (app/ModelTicket.h) ---
    // A ticket of the current run, with a task of its own.
    ModelTicket ticket() const;
    // The same, going through the device's reader of now.
    ModelTicket ticket(const std::string& deviceID) const;
    // The same, serving the selection of this device and, when given, this object.
    ModelTicket ticket(const std::string& deviceID, std::optional<ObjectID> object) const;
    // The same, serving the selection of this device, whatever its reader.
    ModelTicket selecting(const std::string& deviceID) const;
    // Whether the answer `ticket` was taken for is still wanted.
    bool wants(const ModelTicket& ticket) const;
    // The model, when it still exists and still wants the answer; null otherwise. Every
    // completion of the model's operations starts with this.
    static DelverModel* wanting(const QPointer<DelverModel>& model, const ModelTicket& ticket);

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

    // The steps of one device's reading task, all under the ticket of its start.
    void readIdentity(const std::string& id, const ModelTicket& ticket);
    void readObjects(const std::string& id, const ModelTicket& ticket);
    void readRows(const std::string& id, const ModelTicket& ticket,
                  std::shared_ptr<const std::vector<ObjectID>> objects, std::size_t from);
    // Starts one step of a device's reading task; its outcome reaches `onValue` or `onFailure`
    // only while the ticket's answer is wanted.
    template <typename T>
    ReaderTask startStep(const DeviceReader& reader, asio::awaitable<T> operation,
                         const ModelTicket& ticket,
                         std::function<void(DelverModel&, const T&)> onValue,
                         std::function<void(DelverModel&, const RequestFailure&)> onFailure);

    // What failed, as a failure text about a device names it: with the device's name once the
    // device `selected` serves is no longer selected (or never was), so that it cannot be taken
    // for the selected device's object of the same name. `nameAtStart` stands in once the device
    // is not listed.
    std::string failureSubject(const std::string& what, const ModelTicket& selected,
                               const std::string& nameAtStart) const;

    // Runs one management request (its log line on success) through the device's reader.
    // `request` is what `operation` was made from; it is kept until the operation ends.
    // `service` and `choice` make its log line; its failure and success concern `service` of
    // this device alone.
    void runManagement(const std::shared_ptr<DeviceReader>& reader, asio::awaitable<void> operation,
                       std::shared_ptr<const void> request, const std::string& deviceID,
                       std::string service, std::string_view choice, std::string deviceName);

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
    // Devices the engine could not queue since the last Who-Is (or Start): the most shown, also
    // while the user has dismissed their notice; those its late reports counted; and its own
    // running count at that Who-Is.
    std::uint64_t devicesNotListed = 0;
    std::uint64_t devicesReported = 0;
    std::uint64_t turnedAwayBefore = 0;
    // The value refresh under way, if any: no second one starts meanwhile.
    std::optional<ModelTask> refreshTask;
    // The latest alarm read: only its dropped answer ends the loading state.
    std::optional<ModelTask> eventsTask;
    // The subscription requests of each object since its last cancellation: a cancellation
    // withdraws them, so an answer to one of them no longer sets the object's flag.
    std::unordered_map<ObjectKey, ModelTask> subscriptionTasks;
    // What a failure that a later success of the same may take back concerns: writes (and
    // releases) of one property of one object, one management service of one device, or the
    // reading of one device.
    struct WrittenProperty {
        ObjectKey target;
        PropertyID property;
        friend bool operator==(const WrittenProperty&, const WrittenProperty&) = default;
    };
    struct ManagementService {
        std::string deviceID;
        std::string service;
        friend bool operator==(const ManagementService&, const ManagementService&) = default;
    };
    struct ReadDevice {
        std::string deviceID;
        friend bool operator==(const ReadDevice&, const ReadDevice&) = default;
    };
    using ProblemSource = std::variant<WrittenProperty, ManagementService, ReadDevice>;
    // The problem banner now shows a failure of `source`.
    void raisedBy(ProblemSource source);
    // A success of `source`: clears the problem banner while it shows the failure of that same
    // source, and no other banner.
    void clearProblemOf(const ProblemSource& source);
    // The failure the problem banner shows, while it shows one that a success may take back.
    struct RaisedProblem {
        ProblemSource source;
        std::string text;
    };
    std::optional<RaisedProblem> raisedProblem;
};

}  // namespace delver
