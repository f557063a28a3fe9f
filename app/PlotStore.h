// The plotter's data: sampled series in a sliding window, their published copies and the options.
#pragma once

#include <QObject>
#include <array>
#include <chrono>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/PlotSeries.h"
#include "app/SettingsStore.h"

namespace delver {

// Keeps every sample per series (at most 16 series, named by their labels) in a window counted in
// samples, and publishes a copy for drawing: only the window, thinned to about 1000 points per
// line, with statistics. Publishing after samples is throttled to once per publish delay. It also
// holds the plotter's options and persists them in the settings store.
//
// Threads: a QObject of the main thread; every member runs there. The delayed publish is a timer
// of this object, so it never runs once the store is gone. Published members have one change
// signal each, emitted only when the value really changed.
class PlotStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(qint64 latestSample READ latestSample NOTIFY latestSampleChanged)
    Q_PROPERTY(bool paused READ paused WRITE setPaused NOTIFY pausedChanged)
    Q_PROPERTY(bool smoothLines READ smoothLines WRITE setSmoothLines NOTIFY smoothLinesChanged)
    Q_PROPERTY(bool showStatistics READ showStatistics WRITE setShowStatistics NOTIFY
                   showStatisticsChanged)
    Q_PROPERTY(qint64 windowSize READ windowSize WRITE setWindowSize NOTIFY windowSizeChanged)

  public:
    using Point = PlotPoint;
    using Series = PlotSeries;
    using Statistics = PlotStatistics;
    // One sample of a tick: the series name and its value.
    using Sample = std::pair<std::string, double>;

    static constexpr std::size_t maxSeries = 16;
    // The window sizes the options offer; any other stored value reads as the default.
    static constexpr std::array<std::int64_t, 6> windowSizes{100, 250, 500, 1000, 2500, 5000};
    static constexpr std::int64_t defaultWindowSize = 500;

    // Reads the options from `settings` (kept for writing them back). `publishDelay` is how long
    // samples wait before they are published (0.1 s in the application).
    explicit PlotStore(SettingsStore settings,
                       std::chrono::milliseconds publishDelay = std::chrono::milliseconds(100),
                       QObject* parent = nullptr);

    // --- Published ---
    // One entry per stored series in creation order, with the window's points (thinned) and their
    // statistics; a series whose points all left the window stays, empty.
    const std::vector<Series>& series() const { return series_; }
    // The sample index as of the last publish.
    std::int64_t latestSample() const { return latestSample_; }
    // Names of the series the user hid; not stored.
    const std::set<std::string>& hidden() const { return hidden_; }
    // While true, every sample tick is dropped. Not stored.
    bool paused() const { return paused_; }
    void setPaused(bool paused);
    bool smoothLines() const { return smoothLines_; }
    void setSmoothLines(bool on);
    bool showStatistics() const { return showStatistics_; }
    void setShowStatistics(bool on);
    PlotLayout layout() const { return layout_; }
    void setLayout(PlotLayout layout);
    std::int64_t windowSize() const { return windowSize_; }
    // Stores and persists one of `windowSizes`, trims the stored series and publishes at once. Any
    // other size is refused (nothing changes): the window arithmetic relies on a sane size.
    void setWindowSize(std::int64_t size);

    // --- Operations ---
    // One sample tick. Nothing while paused or for an empty list; otherwise the sample index
    // moves on by one, each sample joins its series (a new series takes the next colour index; a
    // 17th name is dropped), storage is trimmed once any series outgrows 1.25 windows, and a
    // publish is scheduled.
    void record(const std::vector<Sample>& samples);
    // Rebuilds `series` from the stored series and sets `latestSample`.
    void publish();
    // Drops every stored series, restarts the sample index at 0, shows every series again, then
    // publishes. Colour indexes continue; `paused` and the options stay.
    void clear();
    // Drops the stored series of that name, shows the name again if it was hidden, publishes.
    void removeSeries(const std::string& name);
    // Hides a shown series or shows a hidden one; nothing is republished.
    void toggleHidden(const std::string& name);

    // --- Derived ---
    // The published series not hidden, in their order.
    std::vector<Series> visibleSeries() const;
    // The x range of every chart: max(0, latestSample - windowSize) to max(latestSample, 1).
    std::pair<std::int64_t, std::int64_t> xDomain() const;
    // Some visible lines would look flat next to the others (their extents differ 20-fold).
    bool rangesDiffer() const;

    // --- Not published (diagnostics and tests) ---
    const std::vector<Series>& storedSeries() const { return storage_; }
    std::int64_t sampleIndex() const { return sampleIndex_; }
    std::int64_t nextColor() const { return nextColor_; }
    bool refreshScheduled() const { return refreshScheduled_; }

  signals:
    void seriesChanged();
    void latestSampleChanged();
    void hiddenChanged();
    void pausedChanged();
    void smoothLinesChanged();
    void showStatisticsChanged();
    void layoutChanged();
    void windowSizeChanged();

  private:
    void readSettings();
    void trim();
    void scheduleRefresh();

    SettingsStore settings_;
    const std::chrono::milliseconds publishDelay_;

    std::vector<Series> series_;
    std::int64_t latestSample_ = 0;
    std::set<std::string> hidden_;
    bool paused_ = false;
    bool smoothLines_ = false;
    bool showStatistics_ = true;
    PlotLayout layout_ = PlotLayout::shared;
    std::int64_t windowSize_ = defaultWindowSize;

    std::int64_t nextColor_ = 0;
    std::vector<Series> storage_;
    std::int64_t sampleIndex_ = 0;
    bool refreshScheduled_ = false;
};

}  // namespace delver
