// Creation and destruction of the model, its settings with their rules, and derived values.
#include "app/DelverModel.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

#include "app/CommunicationLog.h"
#include "app/DelverModelPrivate.h"
#include "app/PlotStore.h"
#include "protocol/BACnetPort.h"

namespace delver {

namespace {

// Setting keys, in the order they are read at creation.
constexpr const char* portKey = "port";
// Each key names one PersistedSettings field; `readSettings` and the matching setter both use the
// same constant, so changing a key's text leaves any value stored under the old text unread.
constexpr const char* timeoutMsKey = "timeoutMs";
constexpr const char* retriesKey = "retries";
constexpr const char* limitRangeKey = "limitRange";
constexpr const char* rangeLowKey = "rangeLow";
constexpr const char* rangeHighKey = "rangeHigh";
constexpr const char* refreshSecondsKey = "refreshSeconds";
constexpr const char* addressKey = "address";
constexpr const char* writePriorityKey = "writePriority";
constexpr const char* trendLimitKey = "trendLimit";
constexpr const char* showPlotterKey = "showPlotter";
constexpr const char* autoscrollKey = "autoscroll";
constexpr const char* showTimestampsKey = "showTimestamps";
constexpr const char* showRawFramesKey = "showRawFrames";

// A setting into the store, written at every assignment.
void persist(SettingsStore& settings, const char* key, const std::string& text) {
    // `assignSetting` passes the field itself, so the overload used follows the field's type:
    // strings are stored as text, int64 values as integers, flags as booleans.
    settings.setText(key, text);
}

void persist(SettingsStore& settings, const char* key, std::int64_t number) {
    settings.setInteger(key, number);
}

void persist(SettingsStore& settings, const char* key, bool flag) {
    settings.setBoolean(key, flag);
}

// The device's own port for a configuration made before any Start.
constexpr std::uint16_t standardPort = 47808;

// How long destruction waits for the readers' coroutines to see the engine stopped.
constexpr auto readerDrainLimit = std::chrono::seconds(30);

// A range field's text as a decimal unsigned 32-bit number: blanks and tabs around it, an
// optional plus sign (a minus sign only before zero), then digits only.
std::optional<std::uint32_t> rangeLimit(std::string_view text) {
    // Only blanks and tabs are stripped, so a newline or any other whitespace makes the text
    // invalid.
    auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    bool negative = false;
    // Only one sign is taken: "+-5" leaves "-5", whose '-' then fails the digit check.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // An empty text, or a sign with no digits after it, is not a number.
    if (text.empty()) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        // Checked after every digit, so the value never gets near the 64-bit limit. For example,
        // "4294967296" fails at its last digit, while "4294967295" passes.
        if (value > 0xFFFF'FFFFULL) {
            return std::nullopt;
        }
    }
    // "-0" gives 0 and "-7" fails, so a minus sign can never produce a nonzero limit.
    if (negative && value != 0) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

// What differs between two states of one entry, as views that follow it in place need to know.
DeviceChange differences(const DeviceEntry& old, const DeviceEntry& now) {
    // `fields` covers only the device's own columns. The object list counts as replaced when its
    // length changes or when any index holds a different object id; otherwise each object row that
    // differs is recorded by index.
    DeviceChange what;
    what.fields = !(now.device == old.device) || now.name != old.name || now.vendor != old.vendor ||
                  now.model != old.model || !(now.status == old.status);
    if (now.objects.size() != old.objects.size()) {
        what.objectsReplaced = true;
        return what;
    }
    for (std::size_t i = 0; i < old.objects.size(); ++i) {
        if (now.objects[i].id != old.objects[i].id) {
            what.objectsReplaced = true;
            // Rows recorded at lower indices before the mismatch are dropped, because a replaced
            // list supersedes them.
            what.objectRows.reset();
            return what;
        }
        if (!(now.objects[i] == old.objects[i])) {
            what.addObjectRow(i);
        }
    }
    return what;
}

// The value is drawn from 0 to 3,999,999 and then shifted by one, so it lies in 1..4,000,000 and
// is never zero. Each model draws its own value once, at construction.
std::uint32_t drawCOVProcessID() {
    std::random_device source;
    std::uniform_int_distribution<std::uint32_t> draw(0, 4'000'000 - 1);
    return draw(source) + 1;
}

}  // namespace

// The engine starts with a fixed configuration built around the standard port, before any setting
// is read. It gets the callback executor created just before it.
DelverModel::Private::Private(DelverModel& model)
    : owner(model),
      callbacks(std::make_shared<QtCallbackExecutor>()),
      readerThread(std::make_unique<ReaderThread>()),
      engine(std::make_shared<DelverEngine>(DelverEngine::Configuration(standardPort, 3.0, 2),
                                            callbacks)) {}

// Uses a default-constructed store and default timings.
DelverModel::DelverModel(QObject* parent) : DelverModel(SettingsStore(), Timings{}, parent) {}

DelverModel::DelverModel(SettingsStore settings, Timings timings, QObject* parent)
    : QObject(parent), timings_(timings), settings_(std::move(settings)) {
    // The log and the plot store exist before `d_`, and `settings_` is already initialised from
    // the constructor's initialiser list, so `PlotStore` can read it here.
    output_ = std::make_unique<CommunicationLog>();
    plot_ = std::make_unique<PlotStore>(settings_, timings_.plotPublish);
    d_ = std::make_unique<Private>(*this);

    // Each timer has the model as its parent, so it is deleted with the model.
    d_->plotTimer = new QTimer(this);
    d_->covTimer = new QTimer(this);
    d_->refreshTimer = new QTimer(this);
    d_->hintTimer = new QTimer(this);
    d_->freedMemory = new FreedMemory(this);
    d_->hintTimer->setSingleShot(true);
    // A coarse timer may fire up to 5 % early; the hint promises a whole delay without answers.
    d_->hintTimer->setTimerType(Qt::PreciseTimer);
    // The timers are children of the model: a firing after it is gone cannot happen.
    connect(d_->plotTimer, &QTimer::timeout, this, [this] { samplePlot(); });
    connect(d_->covTimer, &QTimer::timeout, this, [this] { renewSubscriptions(); });
    connect(d_->refreshTimer, &QTimer::timeout, this, [this] { refresh(); });
    // The hint's condition is checked when the timer fires: if devices have arrived or the model
    // has stopped by then, nothing is shown.
    connect(d_->hintTimer, &QTimer::timeout, this, [this] {
        if (isRunning() && devices_.empty()) {
            setShowNoDevicesHint(true);
        }
    });

    // Drawn before the settings are read and before the engine is given any callback.
    covProcessID_ = drawCOVProcessID();
    readSettings();
    // The log's autoscroll starts in step with the stored setting; `setAutoscroll` keeps the two
    // in step afterwards.
    output_->setAutoscroll(persisted_.autoscroll);
    // The weak pointer together with `alive` drops events once the model is gone or its destructor
    // has begun.
    d_->engine->setOnEvent([model = QPointer<DelverModel>(this)](const EngineEvent& event) {
        if (auto* self = alive(model)) {
            self->handle(event);
        }
    });
    // On the engine's thread, while the model exists (its destructor stops the engine first).
    // The count is read on the main thread at its next turn, ahead of the events that wait on the
    // callback executor: in a flood those can hold it many seconds. A call queued on the model
    // is dropped once the model is gone.
    d_->engine->setOnDevicesTurnedAway([self = this] {
        // Passing 0 adds nothing to the reported sum; the call only re-reads the engine's running
        // count.
        QMetaObject::invokeMethod(
            self, [self] { self->followDevicesNotListed(0); }, Qt::QueuedConnection);
    });
}

DelverModel::~DelverModel() {
    // From here on `alive` returns null, so events that `runPosted` below delivers no longer reach
    // `handle`.
    closing_ = true;
    for (auto& [id, task] : d_->loadTasks) {
        task.cancel();
    }
    if (d_->propertyTask) {
        d_->propertyTask->cancel();
    }
    if (d_->trendTask) {
        d_->trendTask->cancel();
    }
    d_->readers.clear();
    // Every outstanding request ends as not running. The readers' coroutines resume through the
    // main thread (the engine's completions are posted there), so run those posts here until the
    // readers' thread is out of work; only then can it go without leaving a coroutine behind that
    // a later post would resume on a thread that no longer exists.
    d_->engine->stop();
    d_->readerThread->finish();
    // Draining is bounded. Once the limit passes, teardown goes on whether or not the readers'
    // thread has finished, polling about once a millisecond until then.
    auto deadline = std::chrono::steady_clock::now() + readerDrainLimit;
    while (!d_->readerThread->hasFinished() && std::chrono::steady_clock::now() < deadline) {
        d_->callbacks->runPosted();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The last outcomes (they change nothing now) and every task handle hold strands of the
    // readers' thread: let them go while it still exists.
    d_->callbacks->runPosted();
    d_->loadTasks.clear();
    d_->propertyTask.reset();
    d_->trendTask.reset();
    d_->refreshTask.reset();
    d_->eventsTask.reset();
    d_->subscriptionTasks.clear();
    // The readers' thread goes last, after every handle that holds its strands has been released.
    d_->readerThread.reset();
}

DelverModel* DelverModel::alive(const QPointer<DelverModel>& model) {
    DelverModel* self = model.data();
    return self && !self->closing_ ? self : nullptr;
}

// --- Settings ---

void DelverModel::readSettings() {
    // A missing key takes its default. `limitRange`, `showPlotter` and `showRawFrames` go through
    // `storeBoolean`, while `autoscroll` and `showTimestamps` default to true.
    persisted_.portText = settings_.textOr(portKey, defaultPortText);
    persisted_.timeoutMs = settings_.integerOr(timeoutMsKey, defaultTimeoutMs);
    persisted_.retries = settings_.integerOr(retriesKey, defaultRetries);
    persisted_.limitRange = settings_.storeBoolean(limitRangeKey);
    persisted_.rangeLowText = settings_.textOr(rangeLowKey, defaultRangeLowText);
    persisted_.rangeHighText = settings_.textOr(rangeHighKey, defaultRangeHighText);
    persisted_.refreshSeconds = settings_.integerOr(refreshSecondsKey, defaultRefreshSeconds);
    persisted_.addressText = settings_.textOr(addressKey, "");
    persisted_.writePriority = settings_.integerOr(writePriorityKey, defaultWritePriority);
    persisted_.trendLimit = settings_.integerOr(trendLimitKey, defaultTrendLimit);
    persisted_.showPlotter = settings_.storeBoolean(showPlotterKey);
    persisted_.autoscroll = settings_.strictBooleanOr(autoscrollKey, true);
    persisted_.showTimestamps = settings_.strictBooleanOr(showTimestampsKey, true);
    persisted_.showRawFrames = settings_.storeBoolean(showRawFramesKey);
}

template <typename T>
bool DelverModel::assignSetting(T PersistedSettings::*setting, T value, const char* key,
                                Signal changed) {
    // `differs` is computed before the move, and `field`, not the moved-from `value`, is what gets
    // persisted. The store is written on every call, even when the value is unchanged; only the
    // signal and the return value depend on a real change.
    T& field = persisted_.*setting;
    const bool differs = field != value;
    field = std::move(value);
    persist(settings_, key, field);
    if (differs) {
        emit(this->*changed)();
    }
    return differs;
}

void DelverModel::setPortText(std::string text) {
    assignSetting(&PersistedSettings::portText, std::move(text), portKey,
                  &DelverModel::portTextChanged);
}

void DelverModel::setTimeoutMs(std::int64_t milliseconds) {
    assignSetting(&PersistedSettings::timeoutMs, milliseconds, timeoutMsKey,
                  &DelverModel::timeoutMsChanged);
}

void DelverModel::setRetries(std::int64_t count) {
    assignSetting(&PersistedSettings::retries, count, retriesKey, &DelverModel::retriesChanged);
}

void DelverModel::setLimitRange(bool on) {
    assignSetting(&PersistedSettings::limitRange, on, limitRangeKey,
                  &DelverModel::limitRangeChanged);
}

void DelverModel::setRangeLowText(std::string text) {
    assignSetting(&PersistedSettings::rangeLowText, std::move(text), rangeLowKey,
                  &DelverModel::rangeLowTextChanged);
}

void DelverModel::setRangeHighText(std::string text) {
    assignSetting(&PersistedSettings::rangeHighText, std::move(text), rangeHighKey,
                  &DelverModel::rangeHighTextChanged);
}

void DelverModel::setRefreshSeconds(std::int64_t seconds) {
    assignSetting(&PersistedSettings::refreshSeconds, seconds, refreshSecondsKey,
                  &DelverModel::refreshSecondsChanged);
    // The timer restarts on every call, including one that leaves the interval unchanged.
    restartRefreshTimer();
}

void DelverModel::setAddressText(std::string text) {
    assignSetting(&PersistedSettings::addressText, std::move(text), addressKey,
                  &DelverModel::addressTextChanged);
}

void DelverModel::setWritePriority(std::int64_t priority) {
    assignSetting(&PersistedSettings::writePriority, priority, writePriorityKey,
                  &DelverModel::writePriorityChanged);
}

void DelverModel::setAutoscroll(bool on) {
    assignSetting(&PersistedSettings::autoscroll, on, autoscrollKey,
                  &DelverModel::autoscrollChanged);
    output_->setAutoscroll(persisted_.autoscroll);
}

void DelverModel::setShowTimestamps(bool on) {
    assignSetting(&PersistedSettings::showTimestamps, on, showTimestampsKey,
                  &DelverModel::showTimestampsChanged);
}

void DelverModel::setShowRawFrames(bool on) {
    assignSetting(&PersistedSettings::showRawFrames, on, showRawFramesKey,
                  &DelverModel::showRawFramesChanged);
}

void DelverModel::setShowPlotter(bool on) {
    assignSetting(&PersistedSettings::showPlotter, on, showPlotterKey,
                  &DelverModel::showPlotterChanged);
}

void DelverModel::setTrendLimit(std::int64_t limit) {
    // The trend reloads only when the limit really changed.
    if (assignSetting(&PersistedSettings::trendLimit, limit, trendLimitKey,
                      &DelverModel::trendLimitChanged)) {
        loadTrend();
    }
}

// --- Published state with rules ---

void DelverModel::setSelectedDeviceID(std::optional<std::string> id) {
    // Selecting the device that is already selected returns here, so the object selection, filter
    // and events survive it. A different device, or none, clears all of them.
    if (!assign(selectedDeviceID_, std::move(id), &DelverModel::selectedDeviceIDChanged)) {
        return;
    }
    setSelectedObjectID(std::nullopt);
    setFilterText({});
    setEvents({});
    setEventsFromFlags(false);
}

void DelverModel::setSelectedObjectID(std::optional<ObjectID> id) {
    if (!assign(selectedObjectID_, id, &DelverModel::selectedObjectIDChanged)) {
        return;
    }
    // Any trend load still running for the previous object is cancelled and its handle dropped
    // before the trend and its progress are cleared.
    if (d_->trendTask) {
        d_->trendTask->cancel();
        d_->trendTask.reset();
    }
    setTrend({});
    setTrendProgress(std::nullopt);
    bool isTrendLog = id && id->type() == ObjectType::trendLog;
    bool isSchedule = id && id->type() == ObjectType::schedule;
    // The tab follows the object type: a trend log opens the trend tab, a schedule opens the
    // schedule tab, and any other type or no selection opens the properties tab.
    setDetailTab(isTrendLog   ? DetailTab::trend
                 : isSchedule ? DetailTab::schedule
                              : DetailTab::properties);
    loadProperties(false);
    // Only trend logs load a trend.
    if (isTrendLog) {
        loadTrend();
    }
}

void DelverModel::setDetailTab(DetailTab tab) {
    assign(detailTab_, tab, &DelverModel::detailTabChanged);
}

void DelverModel::setSelectedPropertyID(std::optional<PropertyID> id) {
    assign(selectedPropertyID_, id, &DelverModel::selectedPropertyIDChanged);
}

void DelverModel::setFilterText(std::string text) {
    assign(filterText_, std::move(text), &DelverModel::filterTextChanged);
}

void DelverModel::setPassword(std::string text) {
    assign(password_, std::move(text), &DelverModel::passwordChanged);
}

void DelverModel::setWriteText(std::string text) {
    assign(writeText_, std::move(text), &DelverModel::writeTextChanged);
}

void DelverModel::setErrorMessage(std::optional<std::string> text) {
    assign(errorMessage_, std::move(text), &DelverModel::errorMessageChanged);
}

void DelverModel::setStartProblem(std::optional<std::string> text) {
    assign(startProblem_, std::move(text), &DelverModel::startProblemChanged);
}

void DelverModel::setShowNoDevicesHint(bool on) {
    assign(showNoDevicesHint_, on, &DelverModel::showNoDevicesHintChanged);
}

void DelverModel::setProblem(std::optional<std::string> text) {
    // A banner that no longer matches the recorded text (dismissed or replaced) drops the record.
    // After that, `clearProblemOf` can no longer take it down.
    assign(problem_, std::move(text), &DelverModel::problemChanged);
    // A banner dismissed or replaced is no longer one that a success may take back.
    if (d_->raisedProblem && problem_ != d_->raisedProblem->text) {
        d_->raisedProblem.reset();
    }
}

// Records which source raised the banner now showing, together with its text; with no banner,
// nothing is recorded.
void DelverModel::Private::raisedBy(ProblemSource source) {
    if (owner.problem_) {
        raisedProblem = RaisedProblem{std::move(source), *owner.problem_};
    }
}

// Clears the banner only when this source raised it and no other text has replaced it since.
void DelverModel::Private::clearProblemOf(const ProblemSource& source) {
    if (raisedProblem && raisedProblem->source == source) {
        owner.setProblem(std::nullopt);
    }
}

void DelverModel::dismissDevicesNotListed() {
    // Only the published count is zeroed; the high mark in `d_` stays, so the notice returns only
    // when the count goes above it.
    assign(devicesNotListed_, std::uint64_t{0}, &DelverModel::devicesNotListedChanged);
}

void DelverModel::followDevicesNotListed(std::uint64_t reported) {
    d_->devicesReported += reported;
    // The engine counts them as it turns them away; its report comes later, and may still count
    // some turned away before the last Who-Is.
    const std::uint64_t total = d_->engine->devicesTurnedAway();
    // Counts only devices turned away since the last baseline; the `min` keeps the unsigned
    // subtraction from wrapping. For example, with a baseline of 10, an engine total of 25 and
    // reports summing to 12, counted is 15 and count is max(12, 15) = 15.
    const std::uint64_t counted = total - std::min(total, d_->turnedAwayBefore);
    const std::uint64_t count = std::max(d_->devicesReported, counted);
    // Once dismissed, only more of them show the notice again.
    if (count > d_->devicesNotListed) {
        d_->devicesNotListed = count;
        assign(devicesNotListed_, count, &DelverModel::devicesNotListedChanged);
    }
}

void DelverModel::forgetDevicesNotListed() {
    // Starts a new baseline at the engine's current total, so devices turned away earlier no
    // longer count.
    d_->devicesReported = 0;
    d_->devicesNotListed = 0;
    d_->turnedAwayBefore = d_->engine->devicesTurnedAway();
    dismissDevicesNotListed();
}

void DelverModel::setState(DelverState state) {
    assign(state_, state, &DelverModel::stateChanged);
}

void DelverModel::setDevices(std::vector<DeviceEntry> devices) {
    // A stable sort keeps entries that are equal under `precedes` in input order. The walk below
    // requires `devices_` to already be in this same order.
    std::stable_sort(devices.begin(), devices.end(), &DeviceStore::precedes);
    bool changed = false;
    bool selectionTouched = false;
    const auto touches = [this](const std::string& id) {
        return selectedDeviceID_ && *selectedDeviceID_ == id;
    };
    // Both lists are in the same order: walk them side by side. Rows before `row` are done.
    std::size_t row = 0;
    std::size_t next = 0;
    // Removes rows row..end-1 and announces them as an inclusive range. `row` does not move,
    // because the following rows shift down into it.
    const auto removeUpTo = [&](std::size_t end) {
        if (end <= row) {
            return;
        }
        const int first = static_cast<int>(row);
        const int last = static_cast<int>(end - 1);
        emit devicesAboutToBeRemoved(first, last);
        for (std::size_t gone = row; gone < end; ++gone) {
            selectionTouched = selectionTouched || touches(devices_[gone].id);
        }
        devices_.remove(row, end - 1);
        emit devicesRemoved(first, last);
        changed = true;
    };
    while (next < devices.size()) {
        const DeviceEntry& wanted = devices[next];
        // Rows that come before the next wanted entry leave.
        std::size_t end = row;
        // Since both lists share one order, a row that sorts before the wanted entry cannot appear
        // later in the new list.
        while (end < devices_.size() && DeviceStore::precedes(devices_[end], wanted)) {
            ++end;
        }
        removeUpTo(end);
        if (row < devices_.size() && devices_[row].id == wanted.id) {
            const DeviceChange change = differences(devices_[row], wanted);
            if (change.any()) {
                selectionTouched = selectionTouched || touches(wanted.id);
                if (change.objectsReplaced) {
                    // A replaced object list goes through `replace`; changes to fields or single
                    // rows only are assigned in place. An entry with no difference emits nothing.
                    devices_.replace(row, std::move(devices[next]));
                } else {
                    devices_.at(row) = std::move(devices[next]);
                }
                emit deviceUpdated(static_cast<int>(row), change);
                changed = true;
            }
            ++row;
            ++next;
            continue;
        }
        // Entries that come before the row standing here join, as one run.
        std::size_t runEnd = next + 1;
        // Consecutive new entries that sort before the current row (or all remaining entries once
        // the old rows are used up) are inserted as one block. For example, with old [A, C] and
        // new [A, B, D]: A is kept, B is inserted at row 1, C is removed, and D is inserted at row
        // 2.
        while (runEnd < devices.size() &&
               (row >= devices_.size() || DeviceStore::precedes(devices[runEnd], devices_[row]))) {
            ++runEnd;
        }
        const int first = static_cast<int>(row);
        const int last = static_cast<int>(row + (runEnd - next) - 1);
        emit devicesAboutToBeInserted(first, last);
        for (; next < runEnd; ++next) {
            selectionTouched = selectionTouched || touches(devices[next].id);
            // The signals announce rows first..last, so the store's insert must place each entry
            // of the run at exactly those rows.
            devices_.insert(std::move(devices[next]));
        }
        emit devicesInserted(first, last);
        row += static_cast<std::size_t>(last - first + 1);
        changed = true;
    }
    // Old rows after the last wanted entry are removed.
    removeUpTo(devices_.size());
    if (changed) {
        emit devicesChanged();
    }
    // Emitted once when the selected id was removed, updated or inserted during the merge.
    if (selectionTouched) {
        emit selectedDeviceEntryChanged();
    }
}

void DelverModel::setPlotted(std::unordered_map<ObjectKey, std::string> plotted) {
    assign(plotted_, std::move(plotted), &DelverModel::plottedChanged);
}

void DelverModel::setTrend(std::vector<TrendPoint> trend) {
    assign(trend_, std::move(trend), &DelverModel::trendChanged);
}

void DelverModel::setTrendProgress(std::optional<std::string> text) {
    assign(trendProgress_, std::move(text), &DelverModel::trendProgressChanged);
}

void DelverModel::setEvents(std::vector<EventRow> events) {
    assign(events_, std::move(events), &DelverModel::eventsChanged);
}

void DelverModel::setEventsLoading(bool loading) {
    assign(eventsLoading_, loading, &DelverModel::eventsLoadingChanged);
}

void DelverModel::setEventsFromFlags(bool fromFlags) {
    assign(eventsFromFlags_, fromFlags, &DelverModel::eventsFromFlagsChanged);
}

void DelverModel::setProperties(std::vector<PropertyRow> rows) {
    assign(properties_, std::move(rows), &DelverModel::propertiesChanged);
}

void DelverModel::setPropertiesLoading(bool loading) {
    assign(propertiesLoading_, loading, &DelverModel::propertiesLoadingChanged);
}

void DelverModel::setStatistics(DelverStatistics statistics) {
    assign(statistics_, statistics, &DelverModel::statisticsChanged);
}

void DelverModel::setOutputIsEmpty(bool empty) {
    assign(outputIsEmpty_, empty, &DelverModel::outputIsEmptyChanged);
}

void DelverModel::setNoNetwork(bool none) {
    assign(noNetwork_, none, &DelverModel::noNetworkChanged);
}

void DelverModel::setDeviceStatus(const std::string& id, DeviceEntry::Status status) {
    const auto row = devices_.rowOf(id);
    // An unknown id, or a status equal to the current one, changes nothing and emits nothing.
    if (!row || devices_[*row].status == status) {
        return;
    }
    devices_.at(*row).status = std::move(status);
    DeviceChange change;
    change.fields = true;
    publishDeviceChange(*row, change);
}

void DelverModel::applyRows(const std::string& id, const std::vector<ReadAccessResult>& results,
                            std::optional<DeviceEntry::Status> status) {
    const auto row = devices_.rowOf(id);
    if (!row) {
        return;
    }
    DeviceEntry& entry = devices_.at(*row);
    DeviceChange change;
    for (const ReadAccessResult& result : results) {
        // Results for objects the entry does not list are skipped.
        const auto objectRow = devices_.objectRow(*row, result.object);
        if (!objectRow) {
            continue;
        }
        ObjectEntry& object = entry.objects[*objectRow];
        // The row is updated on a copy and stored only when it really differs, so an unchanged
        // read records no row change.
        ObjectEntry updated = object;
        applyResultToRow(updated, result);
        if (!(updated == object)) {
            object = std::move(updated);
            change.addObjectRow(*objectRow);
        }
    }
    if (status && !(entry.status == *status)) {
        entry.status = std::move(*status);
        change.fields = true;
    }
    // All changed rows and the status go out in one update; with neither, nothing is emitted.
    publishDeviceChange(*row, change);
}

void DelverModel::publishDeviceChange(std::size_t row, const DeviceChange& change) {
    if (!change.any()) {
        return;
    }
    emit deviceUpdated(static_cast<int>(row), change);
    emit devicesChanged();
    if (selectedDeviceID_ && *selectedDeviceID_ == devices_[row].id) {
        emit selectedDeviceEntryChanged();
    }
}

std::size_t DelverModel::insertDevice(DeviceEntry entry) {
    const std::size_t row = devices_.insertionRow(entry.device.instance, entry.id);
    // Read before `entry` is moved into the store.
    const bool selected = selectedDeviceID_ && *selectedDeviceID_ == entry.id;
    emit devicesAboutToBeInserted(static_cast<int>(row), static_cast<int>(row));
    devices_.insert(std::move(entry));
    emit devicesInserted(static_cast<int>(row), static_cast<int>(row));
    emit devicesChanged();
    if (selected) {
        emit selectedDeviceEntryChanged();
    }
    return row;
}

const DeviceEntry* DelverModel::findDevice(const std::string& id) const {
    return devices_.find(id);
}

// --- Derived values ---

std::optional<DeviceEntry> DelverModel::selectedDevice() const {
    const DeviceEntry* entry = selectedDeviceEntry();
    // Returns a copy, so the caller keeps it however the list changes afterwards.
    return entry ? std::optional<DeviceEntry>(*entry) : std::nullopt;
}

const DeviceEntry* DelverModel::selectedDeviceEntry() const {
    return selectedDeviceID_ ? findDevice(*selectedDeviceID_) : nullptr;
}

std::optional<std::pair<std::uint32_t, std::uint32_t>> DelverModel::instanceRange() const {
    auto low = rangeLimit(persisted_.rangeLowText);
    auto high = rangeLimit(persisted_.rangeHighText);
    // Both texts must parse, with low ≤ high ≤ the largest instance. For example, "10" and "5"
    // give no range.
    if (!low || !high || *low > *high || *high > ObjectID::maxInstance) {
        return std::nullopt;
    }
    return std::pair{*low, *high};
}

std::optional<IPEndpoint> DelverModel::targetEndpoint() const {
    // An unparsable port falls back to the standard port; only the address text decides whether
    // there is an endpoint at all.
    std::uint16_t port = BACnetPort::parse(persisted_.portText).value_or(standardPort);
    return IPEndpoint::parse(persisted_.addressText, port);
}

bool DelverModel::canStart() const {
    // The range texts matter only while the range limit is on.
    return BACnetPort::parse(persisted_.portText).has_value() &&
           (!persisted_.limitRange || instanceRange());
}

std::vector<DetailTab> DelverModel::availableTabs() const {
    // The properties tab is always first and always present.
    if (selectedObjectID_ && selectedObjectID_->type() == ObjectType::trendLog) {
        return {DetailTab::properties, DetailTab::trend};
    }
    if (selectedObjectID_ && selectedObjectID_->type() == ObjectType::schedule) {
        return {DetailTab::properties, DetailTab::schedule};
    }
    return {DetailTab::properties};
}

std::optional<PropertyRow> DelverModel::selectedProperty() const {
    if (!selectedPropertyID_) {
        return std::nullopt;
    }
    for (const PropertyRow& row : properties_) {
        if (row.id == *selectedPropertyID_) {
            return row;
        }
    }
    return std::nullopt;
}

std::string DelverModel::deviceEntryID(const DiscoveredDevice& device) {
    // The id joins the instance and the address, so one instance seen at two addresses makes two
    // entries.
    return std::to_string(device.instance) + "@" + device.address.description();
}

bool DelverModel::plotTimerActive() const {
    return d_->plotTimer->isActive();
}
bool DelverModel::covTimerActive() const {
    return d_->covTimer->isActive();
}
bool DelverModel::refreshTimerActive() const {
    return d_->refreshTimer->isActive();
}
bool DelverModel::noDevicesHintPending() const {
    return d_->hintTimer->isActive();
}

}  // namespace delver
