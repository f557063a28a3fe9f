// The plotter's data: sampled series in a sliding window, their published copies and the options.
#include "app/PlotStore.h"

#include <QThread>
#include <QTimer>
#include <algorithm>

#include "app/PlotStatistics.h"
#include "app/PlotWindow.h"

namespace delver {
namespace {

constexpr const char* windowSizeKey = "plotWindowSize";
constexpr const char* smoothLinesKey = "plotSmoothLines";
constexpr const char* layoutKey = "plotLayout";
// Read only as a fallback when no valid layout text is stored.
constexpr const char* separateScalesKey = "plotSeparateScales";  // read, never written
constexpr const char* showStatisticsKey = "plotShowStatistics";

bool isOfferedWindowSize(std::int64_t size) {
    return std::find(PlotStore::windowSizes.begin(), PlotStore::windowSizes.end(), size) !=
           PlotStore::windowSizes.end();
}

}  // namespace

PlotStore::PlotStore(SettingsStore settings, std::chrono::milliseconds publishDelay,
                     QObject* parent)
    : QObject(parent), settings_(std::move(settings)), publishDelay_(publishDelay) {
    readSettings();
}

void PlotStore::readSettings() {
    // Any stored size that is not one of windowSizes gives defaultWindowSize.
    std::int64_t storedSize = settings_.integerOr(windowSizeKey, 0);
    windowSize_ = isOfferedWindowSize(storedSize) ? storedSize : defaultWindowSize;
    smoothLines_ = settings_.storeBoolean(smoothLinesKey);
    std::optional<PlotLayout> storedLayout;
    if (std::optional<std::string> text = settings_.text(layoutKey)) {
        storedLayout = plotLayoutFromRawText(*text);
    }
    // Before layouts had names, one option chose between one scale and a scale per line.
    layout_ = storedLayout.value_or(settings_.storeBoolean(separateScalesKey) ? PlotLayout::stacked
                                                                              : PlotLayout::shared);
    showStatistics_ = settings_.strictBooleanOr(showStatisticsKey, true);
}

void PlotStore::setPaused(bool paused) {
    if (paused_ != paused) {
        paused_ = paused;
        emit pausedChanged();
    }
}

void PlotStore::setSmoothLines(bool on) {
    // The setting is written on every call; the signal fires only on a change. The same holds for
    // the other setters below.
    settings_.setBoolean(smoothLinesKey, on);
    if (smoothLines_ != on) {
        smoothLines_ = on;
        emit smoothLinesChanged();
    }
}

void PlotStore::setShowStatistics(bool on) {
    settings_.setBoolean(showStatisticsKey, on);
    if (showStatistics_ != on) {
        showStatistics_ = on;
        emit showStatisticsChanged();
    }
}

void PlotStore::setLayout(PlotLayout layout) {
    settings_.setText(layoutKey, rawText(layout));
    if (layout_ != layout) {
        layout_ = layout;
        emit layoutChanged();
    }
}

void PlotStore::setWindowSize(std::int64_t size) {
    // A size that is not offered is ignored: nothing is written, trimmed or published.
    if (!isOfferedWindowSize(size)) {
        return;
    }
    settings_.setInteger(windowSizeKey, size);
    if (windowSize_ != size) {
        windowSize_ = size;
        emit windowSizeChanged();
    }
    // Trims and publishes even when the size did not change, so a smaller window takes effect at
    // once.
    trim();
    publish();
}

void PlotStore::record(const std::vector<Sample>& samples) {
    Q_ASSERT(QThread::currentThread() == thread());
    if (paused_ || samples.empty()) {
        return;
    }
    // One call is one tick: sampleIndex_ advances only when samples are recorded, not while paused
    // or for an empty batch. Two samples with the same name in one call both land at the same x.
    ++sampleIndex_;
    for (const auto& [name, value] : samples) {
        auto stored = std::find_if(storage_.begin(), storage_.end(),
                                   [&name](const Series& series) { return series.name == name; });
        if (stored != storage_.end()) {
            stored->points.push_back(Point{sampleIndex_, value});
        } else if (storage_.size() < maxSeries) {
            storage_.push_back(Series{name, nextColor_++, {Point{sampleIndex_, value}}, {}});
        }
    }
    // Storage stays within one and a quarter windows per series.
    auto trimLimit = static_cast<std::size_t>(windowSize_ + windowSize_ / 4);
    if (std::any_of(storage_.begin(), storage_.end(), [trimLimit](const Series& series) {
            return series.points.size() > trimLimit;
        })) {
        trim();
    }
    scheduleRefresh();
}

void PlotStore::trim() {
    std::int64_t cutoff = sampleIndex_ - windowSize_;
    for (Series& series : storage_) {
        trimPlotPoints(series.points, cutoff);
    }
}

void PlotStore::scheduleRefresh() {
    // Records arriving within publishDelay_ are coalesced into one publish.
    if (refreshScheduled_) {
        return;
    }
    refreshScheduled_ = true;
    // A timer of this object: destroying the store cancels it.
    QTimer::singleShot(publishDelay_, this, [this] {
        Q_ASSERT(QThread::currentThread() == thread());
        refreshScheduled_ = false;
        publish();
    });
}

void PlotStore::publish() {
    std::int64_t cutoff = sampleIndex_ - windowSize_;
    std::vector<Series> published;
    published.reserve(storage_.size());
    for (const Series& stored : storage_) {
        // Statistics are computed on the whole window, while the published points are thinned to
        // plotThinningLimit.
        std::span<const Point> window = plotWindow(stored.points, cutoff);
        published.push_back(Series{stored.name, stored.colorIndex,
                                   thinPoints(window, plotThinningLimit),
                                   makePlotStatistics(window)});
    }
    // Views are told only when the published series or the latest tick really changed.
    if (series_ != published) {
        series_ = std::move(published);
        emit seriesChanged();
    }
    if (latestSample_ != sampleIndex_) {
        latestSample_ = sampleIndex_;
        emit latestSampleChanged();
    }
}

void PlotStore::clear() {
    storage_.clear();
    sampleIndex_ = 0;
    // The hidden set is cleared along with the series; publish then reports the empty series.
    if (!hidden_.empty()) {
        hidden_.clear();
        emit hiddenChanged();
    }
    publish();
}

void PlotStore::removeSeries(const std::string& name) {
    std::erase_if(storage_, [&name](const Series& series) { return series.name == name; });
    if (hidden_.erase(name) > 0) {
        emit hiddenChanged();
    }
    publish();
}

void PlotStore::toggleHidden(const std::string& name) {
    // erase returns 0 when the name was not hidden, and then the name is hidden. The signal fires
    // on every call, even for a name that has no series.
    if (hidden_.erase(name) == 0) {
        hidden_.insert(name);
    }
    emit hiddenChanged();
}

std::vector<PlotStore::Series> PlotStore::visibleSeries() const {
    std::vector<Series> visible;
    std::copy_if(series_.begin(), series_.end(), std::back_inserter(visible),
                 [this](const Series& series) { return !hidden_.contains(series.name); });
    return visible;
}

std::pair<std::int64_t, std::int64_t> PlotStore::xDomain() const {
    // Example: latest 250 with a window of 100 gives (150, 250); before any sample it gives (0,
    // 1), so the axis never has zero width.
    return {std::max<std::int64_t>(0, latestSample_ - windowSize_),
            std::max<std::int64_t>(latestSample_, 1)};
}

bool PlotStore::rangesDiffer() const {
    // Works on the published, unhidden series, so it follows the last publish rather than the
    // stored points.
    return plotRangesDiffer(visibleSeries());
}

}  // namespace delver
