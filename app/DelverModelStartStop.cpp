// Start, Stop, the common cancellation of the model's work, its timers and the two searches.
#include <QTimer>
#include <algorithm>
#include <climits>
#include <utility>

#include "app/DelverModel.h"
#include "app/DelverModelPrivate.h"
#include "app/PlotStore.h"
#include "app/ReaderThread.h"
#include "link/NetworkInterface.h"
#include "link/UDPLinkError.h"
#include "localization/L10nLog.h"
#include "localization/L10nNotice.h"
#include "localization/L10nState.h"
#include "protocol/BACnetPort.h"

namespace delver {

namespace {

// "en0 192.168.1.10, en1 10.0.0.5", or the no-network text.
std::string interfacesText(const std::vector<NetworkInterface>& interfaces) {
    if (interfaces.empty()) {
        return L10n::Log::noNetwork();
    }
    std::string text;
    for (const NetworkInterface& interface : interfaces) {
        if (!text.empty()) {
            text += ", ";
        }
        text += interface.name + " " + IPEndpoint::addressText(interface.address);
    }
    return text;
}

// A timer interval in milliseconds as QTimer takes it; a longer one waits as long as it can.
int timerInterval(std::chrono::milliseconds interval) {
    return static_cast<int>(std::clamp<std::int64_t>(interval.count(), 0, INT_MAX));
}

}  // namespace

void DelverModel::start(bool discover) {
    if (isRunning()) {
        return;
    }
    auto port = BACnetPort::parse(persisted_.portText);
    if (!port || (persisted_.limitRange && !instanceRange())) {
        return;
    }
    setStartProblem(std::nullopt);
    setProblem(std::nullopt);
    forgetDevicesNotListed();

    // A negative timeout or count would reach the engine's timers and loops as nonsense.
    double timeout = static_cast<double>(std::max<std::int64_t>(persisted_.timeoutMs, 0)) / 1000.0;
    int retries = static_cast<int>(std::clamp<std::int64_t>(persisted_.retries, 0, INT_MAX));
    std::uint16_t localPort = 0;
    try {
        localPort = d_->engine->start(DelverEngine::Configuration(*port, timeout, retries));
    } catch (const UDPLinkError& error) {
        setStartProblem(L10n::Notice::portUnavailable(persisted_.portText, error.what()));
        return;
    } catch (const std::exception& error) {
        setStartProblem(L10n::Notice::portUnavailable(persisted_.portText, error.what()));
        return;
    }

    ++runs_;
    cancelAll();
    setDevices({});
    d_->freedMemory->releaseWhenSettled();
    setSelectedDeviceID(std::nullopt);
    setPlotted({});
    plot_->clear();
    setState(DelverState::running);
    d_->plotTimer->start(timerInterval(timings_.plotSample));
    auto interfaces = NetworkInterface::all();
    setNoNetwork(interfaces.empty());
    logSystem(L10n::Log::started(*port, interfacesText(interfaces)));
    if (d_->engine->isShared()) {
        logSystem(L10n::Log::portInUse(persisted_.portText, localPort));
    }
    if (discover) {
        this->discover();
    }
    restartRefreshTimer();
    d_->covTimer->start(timerInterval(timings_.covRenewal));
}

void DelverModel::stop() {
    if (!isRunning()) {
        return;
    }
    cancelAll();
    d_->engine->stop();
    setState(DelverState::stopped);
    setNoNetwork(false);
    setShowNoDevicesHint(false);
    // In place, row by row, as setDevices would announce it: no copy of every device's objects.
    const std::string stopped = L10n::State::stopped();
    bool changed = false;
    bool selectionTouched = false;
    for (std::size_t row = 0; row < devices_.size(); ++row) {
        DeviceEntry& device = devices_.at(row);
        DeviceChange change;
        if (device.status.isReading()) {
            device.status = DeviceEntry::Status::failed(stopped);
            change.fields = true;
        }
        for (std::size_t objectRow = 0; objectRow < device.objects.size(); ++objectRow) {
            if (device.objects[objectRow].cov) {
                device.objects[objectRow].cov = false;
                change.addObjectRow(objectRow);
            }
        }
        if (change.any()) {
            selectionTouched = selectionTouched || selectedDeviceID_ == device.id;
            emit deviceUpdated(static_cast<int>(row), change);
            changed = true;
        }
    }
    if (changed) {
        emit devicesChanged();
    }
    if (selectionTouched) {
        emit selectedDeviceEntryChanged();
    }
    logSystem(L10n::Log::stopped());
    d_->freedMemory->releaseWhenSettled();
}

void DelverModel::cancelAll() {
    // Every device's read and reader at once, handed whole to the readers' thread: with many
    // devices listed, one by one here would cost the main thread a post and a release per device
    // now and an ignored outcome per device later. Without their readers in `readers` the reads'
    // tickets are no longer wanted, so nothing here touches those tasks again.
    asio::post(d_->readerThread->executor(), [loads = std::exchange(d_->loadTasks, {}),
                                              readers = std::exchange(d_->readers, {})] {
        std::vector<ModelTask> tasks;
        tasks.reserve(loads.size());
        for (const auto& [id, task] : loads) {
            tasks.push_back(task);
        }
        ModelTask::cancelTogether(tasks);
    });
    if (d_->propertyTask) {
        d_->propertyTask->cancel();
        d_->propertyTask.reset();
    }
    if (d_->trendTask) {
        d_->trendTask->cancel();
        d_->trendTask.reset();
    }
    setTrendProgress(std::nullopt);
    setEventsLoading(false);
    // The property read just cancelled will never end its loading state itself.
    setPropertiesLoading(false);
    d_->covTimer->stop();
    d_->plotTimer->stop();
    d_->refreshTimer->stop();
    for (auto* running : {&d_->refreshTask, &d_->eventsTask}) {
        if (*running) {
            (*running)->cancel();
            running->reset();
        }
    }
    for (auto& [key, task] : d_->subscriptionTasks) {
        task.cancel();
    }
    d_->subscriptionTasks.clear();
    d_->hintTimer->stop();
    carriedCOV_.clear();
}

void DelverModel::restartRefreshTimer() {
    d_->refreshTimer->stop();
    if (isRunning() && persisted_.refreshSeconds >= 1) {
        // Saturating: a huge number of seconds waits as long as a timer can.
        std::int64_t unit = timings_.refreshSecond.count();
        std::int64_t interval =
            persisted_.refreshSeconds > INT_MAX / std::max<std::int64_t>(unit, 1)
                ? INT_MAX
                : persisted_.refreshSeconds * unit;
        d_->refreshTimer->start(timerInterval(std::chrono::milliseconds(interval)));
    }
}

void DelverModel::armNoDevicesHint() {
    d_->hintTimer->stop();
    setShowNoDevicesHint(false);
    d_->hintTimer->start(timerInterval(timings_.noDevicesHint));
}

void DelverModel::discover() {
    if (!isRunning() || (persisted_.limitRange && !instanceRange())) {
        return;
    }
    sendWhoIs(std::nullopt);
}

void DelverModel::discoverAtAddress() {
    if (!isRunning() || (persisted_.limitRange && !instanceRange())) {
        return;
    }
    auto target = targetEndpoint();
    if (!target) {
        return;
    }
    sendWhoIs(target);
}

void DelverModel::sendWhoIs(std::optional<IPEndpoint> target) {
    std::optional<std::uint32_t> low;
    std::optional<std::uint32_t> high;
    if (persisted_.limitRange) {
        auto range = instanceRange();
        low = range->first;
        high = range->second;
    }
    d_->engine->sendWhoIs(low, high, target);
    // Those not listed before may answer this one.
    forgetDevicesNotListed();
    armNoDevicesHint();
}

}  // namespace delver
