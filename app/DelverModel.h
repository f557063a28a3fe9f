// The application's one controller: settings, published state, the engine, readers, timers.
#pragma once

#include <QObject>
#include <QPointer>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/DeviceStore.h"
#include "app/ModelTypes.h"
#include "app/SettingsStore.h"
#include "engine/DeviceAddress.h"
#include "engine/DiscoveredDevice.h"
#include "engine/EngineEvent.h"
#include "protocol/COVNotification.h"
#include "protocol/EventSummary.h"
#include "protocol/IPEndpoint.h"
#include "protocol/ObjectID.h"
#include "protocol/PropertyID.h"
#include "protocol/ReadAccess.h"
#include "protocol/RequestFailure.h"
#include "protocol/ScheduleEntry.h"

namespace delver {

class ModelDialogs;
class CommunicationLog;
class PlotStore;

// Whether a write text counts as typed: not empty once spaces and tabs are cut from both ends
// (line breaks count as text). The Write button's test; `DelverModel::write` leaves a blank text
// to the parser, which takes it only for a character string.
bool hasValueText(const std::string& text);

// The model behind the windows. It keeps the user's fourteen settings (read once at creation,
// written after every assignment), every piece of state the windows show, the engine, one reader
// per listed device, the model's tasks and its timers.
//
// Threads: a QObject of the main thread; every member runs there. Engine events, request
// completions and reader outcomes reach it through a callback executor that posts to the main
// thread; every closure the model hands out holds it through a QPointer and does nothing once it
// is gone. Lifetime: the application keeps one for the life of the process; destroying it stops
// the engine first, so no outstanding request or reader outlives it unnoticed.
//
// Published state: one change signal per property, emitted only when the value really changed.
// Setters assign, persist a setting every time, emit on a change, then run the property's rule.
class DelverModel : public QObject {
    Q_OBJECT

  public:
    // How long the model's timers wait. Tests shorten them; the defaults are the program's.
    struct Timings {
        std::chrono::milliseconds plotSample{1000};
        std::chrono::milliseconds covRenewal{240'000};
        std::chrono::milliseconds noDevicesHint{4000};
        // One unit of `refreshSeconds`.
        std::chrono::milliseconds refreshSecond{1000};
        // The plot store publishes at most once per this interval.
        std::chrono::milliseconds plotPublish{100};
    };

    // Every setting's default.
    static constexpr const char* defaultPortText = "BAC0";
    static constexpr std::int64_t defaultTimeoutMs = 3000;
    static constexpr std::int64_t defaultRetries = 2;
    static constexpr const char* defaultRangeLowText = "0";
    static constexpr const char* defaultRangeHighText = "4194303";
    static constexpr std::int64_t defaultRefreshSeconds = 5;
    static constexpr std::int64_t defaultWritePriority = 0;
    static constexpr std::int64_t defaultTrendLimit = 200;
    // Objects read per ReadPropertyMultiple while a device's rows are filled.
    static constexpr std::size_t rowBatch = 20;
    // Objects that can be plotted at once.
    static constexpr std::size_t maxPlotted = 16;
    // Characters of a device's name inside a sentence: a banner, a confirmation, a log line.
    static constexpr std::size_t nameInTextCharacters = 120;

    // Reads the settings and builds the log buffer, the plot store and the engine (port 47808,
    // 3 s, 2 retries); opens nothing.
    explicit DelverModel(QObject* parent = nullptr);
    // The same over a chosen settings store (tests use a file of their own) and timings.
    DelverModel(SettingsStore settings, Timings timings, QObject* parent = nullptr);
    // Stops the engine, so every outstanding request ends before the model's fields go.
    ~DelverModel() override;
    DelverModel(const DelverModel&) = delete;
    DelverModel& operator=(const DelverModel&) = delete;

    const Timings& timings() const { return timings_; }

    // --- Settings (persisted) ---
    const std::string& portText() const { return persisted_.portText; }
    void setPortText(std::string text);
    std::int64_t timeoutMs() const { return persisted_.timeoutMs; }
    void setTimeoutMs(std::int64_t milliseconds);
    std::int64_t retries() const { return persisted_.retries; }
    void setRetries(std::int64_t count);
    bool limitRange() const { return persisted_.limitRange; }
    void setLimitRange(bool on);
    const std::string& rangeLowText() const { return persisted_.rangeLowText; }
    void setRangeLowText(std::string text);
    const std::string& rangeHighText() const { return persisted_.rangeHighText; }
    void setRangeHighText(std::string text);
    std::int64_t refreshSeconds() const { return persisted_.refreshSeconds; }
    void setRefreshSeconds(std::int64_t seconds);
    const std::string& addressText() const { return persisted_.addressText; }
    void setAddressText(std::string text);
    std::int64_t writePriority() const { return persisted_.writePriority; }
    void setWritePriority(std::int64_t priority);
    bool autoscroll() const { return persisted_.autoscroll; }
    void setAutoscroll(bool on);
    bool showTimestamps() const { return persisted_.showTimestamps; }
    void setShowTimestamps(bool on);
    bool showRawFrames() const { return persisted_.showRawFrames; }
    void setShowRawFrames(bool on);
    bool showPlotter() const { return persisted_.showPlotter; }
    void setShowPlotter(bool on);
    std::int64_t trendLimit() const { return persisted_.trendLimit; }
    void setTrendLimit(std::int64_t limit);

    // --- Published state ---
    DelverState state() const { return state_; }
    bool isRunning() const { return state_ == DelverState::running; }
    // Sorted by device instance, then id; an entry is found by its id in O(log n).
    const DeviceStore& devices() const { return devices_; }
    const std::optional<std::string>& selectedDeviceID() const { return selectedDeviceID_; }
    void setSelectedDeviceID(std::optional<std::string> id);
    const std::optional<ObjectID>& selectedObjectID() const { return selectedObjectID_; }
    void setSelectedObjectID(std::optional<ObjectID> id);
    DetailTab detailTab() const { return detailTab_; }
    void setDetailTab(DetailTab tab);
    // Plotted objects and their series labels.
    const std::unordered_map<ObjectKey, std::string>& plotted() const { return plotted_; }
    const std::vector<TrendPoint>& trend() const { return trend_; }
    const std::optional<std::string>& trendProgress() const { return trendProgress_; }
    const std::vector<EventRow>& events() const { return events_; }
    bool eventsLoading() const { return eventsLoading_; }
    bool eventsFromFlags() const { return eventsFromFlags_; }
    const std::vector<PropertyRow>& properties() const { return properties_; }
    bool propertiesLoading() const { return propertiesLoading_; }
    const std::optional<PropertyID>& selectedPropertyID() const { return selectedPropertyID_; }
    void setSelectedPropertyID(std::optional<PropertyID> id);
    const std::string& filterText() const { return filterText_; }
    void setFilterText(std::string text);
    // Kept in memory only, never stored.
    const std::string& password() const { return password_; }
    void setPassword(std::string text);
    const std::string& writeText() const { return writeText_; }
    void setWriteText(std::string text);
    const DelverStatistics& statistics() const { return statistics_; }
    bool outputIsEmpty() const { return outputIsEmpty_; }
    // The modal error alert is shown while this holds a text; the view clears it.
    const std::optional<std::string>& errorMessage() const { return errorMessage_; }
    void setErrorMessage(std::optional<std::string> text);
    // Why the last Start failed.
    const std::optional<std::string>& startProblem() const { return startProblem_; }
    void setStartProblem(std::optional<std::string> text);
    bool noNetwork() const { return noNetwork_; }
    bool showNoDevicesHint() const { return showNoDevicesHint_; }
    void setShowNoDevicesHint(bool on);
    // The last failed operation on a device (the problem banner); the view clears it.
    const std::optional<std::string>& problem() const { return problem_; }
    void setProblem(std::optional<std::string> text);
    // Devices that announced themselves but that the engine could not queue, since the last
    // Who-Is or Start: the device list lacks them until they answer again. 0 when none, or when
    // the user dismissed the notice; another device turned away shows the whole count again.
    // Failures of other operations leave it alone.
    std::uint64_t devicesNotListed() const { return devicesNotListed_; }
    void dismissDevicesNotListed();

    // --- Owned pieces, created with the model and never replaced ---
    CommunicationLog& output() const { return *output_; }
    PlotStore& plot() const { return *plot_; }
    // The confirmation and save interface of the windows; none until they set one.
    void setDialogs(ModelDialogs* dialogs) { dialogs_ = dialogs; }

    // --- Start, stop and discovery (DelverModelStartStop.cpp) ---
    // `discover`: send a broadcast Who-Is once running. A failure is published as startProblem.
    void start(bool discover = true);
    void stop();
    void discover();
    void discoverAtAddress();

    // --- The communication log (DelverModelEvents.cpp) ---
    void clearLog();
    // One framed system line.
    void logSystem(const std::string& text);

    // --- Device reading and the object table (DelverModelReading.cpp, DelverModelRefresh.cpp) ---
    // (Re)reads the listed device with this id: identity, object list, rows in batches of 20.
    void readDevice(const std::string& id);
    // Reads the selected device's row values again, the selected object's pane silently, and
    // the plotted objects of other devices.
    void refresh();

    // --- Writing and subscriptions (DelverModelWriting.cpp, DelverModelCOV.cpp) ---
    void write(bool relinquish);
    void setSubscription(bool subscribe, ObjectID object, const std::string& deviceID);

    // --- Plotting (DelverModelPlot.cpp) ---
    void togglePlot(ObjectID object);
    // One sample tick of every plotted object.
    void samplePlot();

    // --- Device management (DelverModelManagement.cpp) ---
    void communicationControl(int mode, const std::string& deviceID);
    void reinitialize(int state, const std::string& deviceID);

    // --- Trend logs and alarms (DelverModelTrend.cpp, DelverModelAlarms.cpp) ---
    void loadTrend();
    void loadEvents();

    // --- Files (DelverModelFiles.cpp) ---
    void saveLog();
    void exportObjectsCSV();
    void exportTrendCSV();

    // --- Derived values ---
    std::optional<DeviceEntry> selectedDevice() const;
    // The same without a copy: valid until the device list next changes.
    const DeviceEntry* selectedDeviceEntry() const;
    std::vector<ObjectEntry> filteredObjects() const;
    // Whether `filteredObjects` would hold a row; stops at the first match.
    bool hasFilteredObjects() const;
    // The Who-Is instance limits typed in the range fields, when both read and low <= high <=
    // 4194303.
    std::optional<std::pair<std::uint32_t, std::uint32_t>> instanceRange() const;
    // The address field as an endpoint, its port defaulting to the port field's (or 47808).
    std::optional<IPEndpoint> targetEndpoint() const;
    // The port text parses and, with limitRange on, the range is valid. Ignores the run state.
    bool canStart() const;
    std::vector<DetailTab> availableTabs() const;
    std::optional<PropertyRow> selectedProperty() const;
    bool canWrite() const;
    bool isSubscribed(ObjectID object) const;
    bool isPlotted(ObjectID object) const;
    std::optional<std::vector<ScheduleEntry::Day>> weeklySchedule() const;
    // `password` when it is not empty: what DeviceCommunicationControl and ReinitializeDevice
    // carry.
    std::optional<std::string> devicePassword() const;
    // The time stamp that leads each line, when time stamps are shown.
    std::optional<LogSegment> timestampSegment(std::chrono::system_clock::time_point date) const;
    // Whether each timer is armed, for the log bar and tests.
    bool plotTimerActive() const;
    bool covTimerActive() const;
    bool refreshTimerActive() const;
    bool noDevicesHintPending() const;
    // The subscriber process identifier of every change-of-value subscription (1 to 4,000,000).
    std::uint32_t covProcessID() const { return covProcessID_; }
    // The device instance, '@' and the address text of a device: a device entry's id.
    static std::string deviceEntryID(const DiscoveredDevice& device);

  signals:
    void portTextChanged();
    void timeoutMsChanged();
    void retriesChanged();
    void limitRangeChanged();
    void rangeLowTextChanged();
    void rangeHighTextChanged();
    void refreshSecondsChanged();
    void addressTextChanged();
    void writePriorityChanged();
    void autoscrollChanged();
    void showTimestampsChanged();
    void showRawFramesChanged();
    void showPlotterChanged();
    void trendLimitChanged();
    void stateChanged();
    // Once after every change of `devices`, after the finer signals below.
    void devicesChanged();
    // Finer news of the same changes, for views that follow the list in place, in the order of
    // an item model's: rows [first, last] join or leave (each announced before and after), or one
    // entry changes where it stands.
    void devicesAboutToBeInserted(int first, int last);
    void devicesInserted(int first, int last);
    void devicesAboutToBeRemoved(int first, int last);
    void devicesRemoved(int first, int last);
    void deviceUpdated(int row, const delver::DeviceChange& change);
    // After devicesChanged, when the change touched the selected device's entry (it changed,
    // joined or left): what views of the selection follow, rather than every change.
    void selectedDeviceEntryChanged();
    void selectedDeviceIDChanged();
    void selectedObjectIDChanged();
    void detailTabChanged();
    void plottedChanged();
    void trendChanged();
    void trendProgressChanged();
    void eventsChanged();
    void eventsLoadingChanged();
    void eventsFromFlagsChanged();
    void propertiesChanged();
    void propertiesLoadingChanged();
    void selectedPropertyIDChanged();
    void filterTextChanged();
    void passwordChanged();
    void writeTextChanged();
    void statisticsChanged();
    void outputIsEmptyChanged();
    void errorMessageChanged();
    void startProblemChanged();
    void noNetworkChanged();
    void showNoDevicesHintChanged();
    void problemChanged();
    void devicesNotListedChanged();

  private:
    // The tests' and benchmarks' way in (tests/app/support/ModelTestAccess.h): they set published
    // state and hand in engine events and read answers through it, without an engine.
    friend struct DelverModelTestAccess;

    using Signal = void (DelverModel::*)();

    // Assigns and emits `changed` when the value differs; true on a change.
    template <typename T>
    bool assign(T& field, T value, Signal changed) {
        if (field == value) {
            return false;
        }
        field = std::move(value);
        emit(this->*changed)();
        return true;
    }

    // The fourteen persisted settings, each at its default until read.
    struct PersistedSettings {
        std::string portText = defaultPortText;
        std::int64_t timeoutMs = defaultTimeoutMs;
        std::int64_t retries = defaultRetries;
        bool limitRange = false;
        std::string rangeLowText = defaultRangeLowText;
        std::string rangeHighText = defaultRangeHighText;
        std::int64_t refreshSeconds = defaultRefreshSeconds;
        std::string addressText;
        std::int64_t writePriority = defaultWritePriority;
        bool autoscroll = true;
        bool showTimestamps = true;
        bool showRawFrames = false;
        bool showPlotter = false;
        std::int64_t trendLimit = defaultTrendLimit;
    };

    // --- Settings (DelverModel.cpp) ---
    void readSettings();
    // Assigns a setting, stores it under `key` every time and emits `changed` when it differs;
    // true on a change. The setter then applies the setting's rule.
    template <typename T>
    bool assignSetting(T PersistedSettings::*setting, T value, const char* key, Signal changed);

    // --- Publishing state the views only read (DelverModel.cpp) ---
    void setState(DelverState state);
    // Brings the list to `devices` (put in the list's order): entries that stay are updated in
    // place, the others leave or join, each announced by the finer signals.
    void setDevices(std::vector<DeviceEntry> devices);
    void setPlotted(std::unordered_map<ObjectKey, std::string> plotted);
    void setTrend(std::vector<TrendPoint> trend);
    void setTrendProgress(std::optional<std::string> text);
    void setEvents(std::vector<EventRow> events);
    void setEventsLoading(bool loading);
    void setEventsFromFlags(bool fromFlags);
    void setProperties(std::vector<PropertyRow> rows);
    void setPropertiesLoading(bool loading);
    void setStatistics(DelverStatistics statistics);
    void setOutputIsEmpty(bool empty);
    void setNoNetwork(bool none);
    // Shows the devices the engine turned away since the last Who-Is: as it counts them, or as
    // its late report (`reported` more) does, whichever is more.
    void followDevicesNotListed(std::uint64_t reported);
    // A new Who-Is (or Start): those turned away before may answer it.
    void forgetDevicesNotListed();
    // The entry's status, in place; nothing when it is the same or no entry has the id.
    void setDeviceStatus(const std::string& id, DeviceEntry::Status status);
    // Read results into the entry's rows (each as applyResultToRow) and, when given, its status,
    // in place: the cost follows the results, not the rows. Announced once, only on a change.
    void applyRows(const std::string& id, const std::vector<ReadAccessResult>& results,
                   std::optional<DeviceEntry::Status> status = std::nullopt);
    // The entry with this id, or nothing: O(log n).
    const DeviceEntry* findDevice(const std::string& id) const;
    // Announces a change of the entry at `row` (deviceUpdated, devicesChanged) when it is one.
    void publishDeviceChange(std::size_t row, const DeviceChange& change);
    // Inserts a new entry in its place with its announcements; its row.
    std::size_t insertDevice(DeviceEntry entry);
    // The model behind a closure's weak hold, or null once it is gone or being destroyed.
    static DelverModel* alive(const QPointer<DelverModel>& model);

    // --- Start, stop and timers (DelverModelStartStop.cpp) ---
    void cancelAll();
    void restartRefreshTimer();
    void armNoDevicesHint();
    void sendWhoIs(std::optional<IPEndpoint> target);

    // --- Engine events and the log (DelverModelEvents.cpp) ---
    void handle(const EngineEvent& event);
    void logFrame(const EngineFrame& frame);
    void countFrame(const EngineFrame& frame);
    void deviceFound(const DiscoveredDevice& device);
    // One framed warning line for each report of events the engine could not queue.
    void logDropped(const EngineDroppedEvents& dropped);

    // --- Device reading (DelverModelReading.cpp) ---
    void resetDevice(const std::string& id);
    void applyDeviceInfo(const std::string& id, const std::vector<ReadAccessResult>& results);
    void placeholderRows(const std::string& id, const std::vector<ObjectID>& objects);
    void setReadingProgress(const std::string& id, std::int64_t done, std::int64_t total);
    void markDeviceReady(const std::string& id);
    void markDeviceFailed(const std::string& id, const RequestFailure& failure,
                          const std::string& text);
    // The columns of one result into its row.
    static void applyResultToRow(ObjectEntry& row, const ReadAccessResult& result);
    void setCOVFlag(const std::string& id, ObjectID object, bool flag);
    // The common report of a failed read: counts a timeout, marks the device failed (unless
    // `keepStatus`) and sets the problem banner. Ignores notRunning and unlisted devices.
    void reportReadFailure(const std::string& id, const RequestFailure& failure, bool keepStatus);
    // Counts a request that got no answer into the statistics; any other failure counts nowhere.
    void countTimeout(const RequestFailure& failure);
    // Appends one line to the log: the time stamp of now when time stamps are shown, then
    // `segment`.
    void appendLogLine(LogSegment segment);

    // --- Value refresh (DelverModelRefresh.cpp) ---
    void refreshOtherPlotted();

    // --- The property pane (DelverModelProperties.cpp) ---
    void loadProperties(bool silently);
    // Publishes the rows of an answer for the selected object.
    void buildPropertyRows(const std::vector<PropertyResult>& results, ObjectID object);

    // --- Writing (DelverModelWriting.cpp) ---
    // Reads the row properties of one object again into its row.
    void rereadObject(ObjectID object, const std::string& deviceID);
    void logWrite(const std::string& target, const std::string& detail);

    // --- Subscriptions (DelverModelCOV.cpp) ---
    void renewSubscriptions();
    // One subscribe, renew or cancel request and its outcome.
    void runSubscription(bool subscribe, ObjectID object, const std::string& deviceID);
    // A change-of-value notification for the model's subscriber process: into the notified
    // object's row and, when it is the selected object, the property pane.
    void handleChangeOfValue(const COVNotification& notification, const DeviceAddress& from);

    // --- Device management (DelverModelManagement.cpp) ---
    // The entry's name as a sentence names it (cut to `nameInTextCharacters`), or the default
    // name of its instance when it has none.
    static std::string displayName(const DeviceEntry& entry);
    // A modal question through the windows; false without them.
    bool confirm(const std::string& title, const std::string& text, const std::string& action);
    // The problem banner of a refused DeviceCommunicationControl or ReinitializeDevice.
    void reportRefusal(const std::string& deviceName, const RequestFailure& failure);

    // --- Trend logs and alarms (DelverModelTrend.cpp, DelverModelAlarms.cpp) ---
    // A chunk of the trend log of `object` has been read.
    void trendReadProgress(ObjectID object, int done, int total);
    void applyEvents(const std::string& deviceID, const std::vector<EventSummary>& summaries);
    void applyEventsFailure(const std::string& deviceID, const RequestFailure& failure);

    // --- Files (DelverModelFiles.cpp) ---
    // Asks where to save `rows` (proposing `name`, cleaned) and writes them as CSV.
    void saveCSV(const std::vector<std::vector<std::string>>& rows, const std::string& name);
    // Writes the file in one piece through a temporary file; a failure becomes `errorMessage`.
    void writeWholeFile(const std::string& path, const std::string& contents);

    const Timings timings_;

    PersistedSettings persisted_;

    // Published state.
    DelverState state_ = DelverState::stopped;
    DeviceStore devices_;
    std::optional<std::string> selectedDeviceID_;
    std::optional<ObjectID> selectedObjectID_;
    DetailTab detailTab_ = DetailTab::properties;
    std::unordered_map<ObjectKey, std::string> plotted_;
    std::vector<TrendPoint> trend_;
    std::optional<std::string> trendProgress_;
    std::vector<EventRow> events_;
    bool eventsLoading_ = false;
    bool eventsFromFlags_ = false;
    std::vector<PropertyRow> properties_;
    bool propertiesLoading_ = false;
    std::optional<PropertyID> selectedPropertyID_;
    std::string filterText_;
    std::string password_;
    std::string writeText_;
    DelverStatistics statistics_;
    bool outputIsEmpty_ = true;
    std::optional<std::string> errorMessage_;
    std::optional<std::string> startProblem_;
    bool noNetwork_ = false;
    bool showNoDevicesHint_ = false;
    std::optional<std::string> problem_;
    std::uint64_t devicesNotListed_ = 0;

    // Not published. Declared in the order they are built.
    SettingsStore settings_;
    std::unique_ptr<CommunicationLog> output_;
    // Built as PlotStore(settings_, timings_.plotPublish): it reads its own settings from the
    // same store and publishes at most once per `plotPublish`.
    std::unique_ptr<PlotStore> plot_;
    ModelDialogs* dialogs_ = nullptr;
    // The engine, the readers' thread and the readers, the running tasks and the timers
    // (app/DelverModelPrivate.h).
    struct Private;
    std::unique_ptr<Private> d_;
    std::uint32_t covProcessID_ = 1;
    // Counts the successful Starts: what was asked in one run does not go on in the next
    // (app/ModelTicket.h).
    std::uint64_t runs_ = 0;
    // Set when destruction begins: late outcomes then change nothing.
    bool closing_ = false;
    // The subscribed objects of each device being read again, from its reset until its new rows
    // exist: they are renewed meanwhile and flagged again in the new rows.
    std::unordered_map<std::string, std::vector<ObjectID>> carriedCOV_;
};

}  // namespace delver
