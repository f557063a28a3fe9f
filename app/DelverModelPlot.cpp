// The model's side of plotting: which objects are plotted, their labels, and the sample tick.
#include <QThread>
#include <algorithm>

#include "app/DelverModel.h"
#include "app/PlotStore.h"
#include "localization/L10nPlotter.h"
#include "protocol/BACnetNames.h"
#include "protocol/OneLineText.h"

namespace delver {
namespace {

constexpr const char* labelSeparator = " \u00B7 ";  // blank, middle dot, blank
constexpr const char* labelPrime = "\u2032";

}  // namespace

bool DelverModel::isPlotted(ObjectID object) const {
    return selectedDeviceID_ && plotted_.contains(ObjectKey{*selectedDeviceID_, object});
}

void DelverModel::togglePlot(ObjectID object) {
    if (!selectedDeviceID_) {
        return;
    }
    const DeviceEntry* device = findDevice(*selectedDeviceID_);
    if (!device) {
        return;
    }
    ObjectKey key{device->id, object};
    if (auto plottedEntry = plotted_.find(key); plottedEntry != plotted_.end()) {
        std::string label = plottedEntry->second;
        auto remaining = plotted_;
        remaining.erase(key);
        setPlotted(std::move(remaining));
        plot_->removeSeries(label);
        return;
    }
    if (plotted_.size() >= maxPlotted) {
        setErrorMessage(L10n::Plotter::graphFull());
        return;
    }

    std::string label = BACnetNames::shortText(object);
    auto row = std::find_if(device->objects.begin(), device->objects.end(),
                            [object](const ObjectEntry& entry) { return entry.id == object; });
    if (row != device->objects.end() && !row->name.empty()) {
        // The label names the line in a card and the legend: as a sentence names a device.
        label += labelSeparator + OneLineText::shortened(row->name, nameInTextCharacters);
    }
    // With several devices listed, lines of equal objects tell their devices apart.
    if (devices_.size() >= 2) {
        label = std::to_string(device->device.instance) + labelSeparator + label;
    }
    auto inUse = [this](const std::string& text) {
        return std::any_of(plotted_.begin(), plotted_.end(),
                           [&text](const auto& entry) { return entry.second == text; });
    };
    while (inUse(label)) {
        label += labelPrime;
    }

    auto extended = plotted_;
    extended.emplace(std::move(key), std::move(label));
    setPlotted(std::move(extended));
    setShowPlotter(true);
    // The new line gets its first point now rather than at the next tick.
    samplePlot();
}

void DelverModel::samplePlot() {
    Q_ASSERT(QThread::currentThread() == thread());
    if (state_ != DelverState::running || plotted_.empty()) {
        return;
    }
    std::vector<PlotStore::Sample> samples;
    for (const auto& [key, label] : plotted_) {
        const DeviceEntry* device = findDevice(key.device);
        if (!device) {
            continue;
        }
        auto row =
            std::find_if(device->objects.begin(), device->objects.end(),
                         [&key](const ObjectEntry& entry) { return entry.id == key.object; });
        if (row != device->objects.end() && row->number) {
            samples.emplace_back(label, *row->number);
        }
    }
    // Lines created in the same tick take their colours in label order.
    std::sort(samples.begin(), samples.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    plot_->record(samples);
}

}  // namespace delver
