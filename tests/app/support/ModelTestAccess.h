// The model's test access, the one friend DelverModel declares: tests and benchmarks put the model
// into the states they look at (devices, run state, properties, trend, events, banners) and hand
// it what its engine and reading steps would, without an engine. Tests reach the model's private
// state only through this.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/DelverModel.h"
#include "engine/EngineEvent.h"

namespace delver {

struct DelverModelTestAccess {
    // --- Published state ---
    static void setDevices(DelverModel& model, std::vector<DeviceEntry> devices) {
        model.setDevices(std::move(devices));
    }
    static void setRunning(DelverModel& model, bool running) {
        model.setState(running ? DelverState::running : DelverState::stopped);
    }
    static void setProperties(DelverModel& model, std::vector<PropertyRow> rows) {
        model.setProperties(std::move(rows));
    }
    static void setPropertiesLoading(DelverModel& model, bool loading) {
        model.setPropertiesLoading(loading);
    }
    static void setTrend(DelverModel& model, std::vector<TrendPoint> trend) {
        model.setTrend(std::move(trend));
    }
    static void setTrendProgress(DelverModel& model, std::optional<std::string> text) {
        model.setTrendProgress(std::move(text));
    }
    static void setEvents(DelverModel& model, std::vector<EventRow> events) {
        model.setEvents(std::move(events));
    }
    static void setEventsLoading(DelverModel& model, bool loading) {
        model.setEventsLoading(loading);
    }
    static void setEventsFromFlags(DelverModel& model, bool fromFlags) {
        model.setEventsFromFlags(fromFlags);
    }
    static void setNoNetwork(DelverModel& model, bool none) { model.setNoNetwork(none); }
    static void setOutputIsEmpty(DelverModel& model, bool empty) { model.setOutputIsEmpty(empty); }
    static void setStatistics(DelverModel& model, DelverStatistics statistics) {
        model.setStatistics(statistics);
    }

    // --- What the engine and the reading steps hand in ---
    static void deliver(DelverModel& model, const EngineEvent& event) { model.handle(event); }
    static void applyDeviceInfo(DelverModel& model, const std::string& id,
                                const std::vector<ReadAccessResult>& results) {
        model.applyDeviceInfo(id, results);
    }
    static void applyRows(DelverModel& model, const std::string& id,
                          const std::vector<ReadAccessResult>& results) {
        model.applyRows(id, results);
    }
    static void reportReadFailure(DelverModel& model, const std::string& id) {
        model.reportReadFailure(id, RequestFailure::timeout(), false);
    }
};

}  // namespace delver
