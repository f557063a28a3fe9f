// A model whose trend, events and properties the view tests set directly, without an engine.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/DelverModel.h"
#include "tests/ui/support/UiTestSupport.h"

namespace delver {

// Puts the model into the states the views show; defined by this suite only.
struct DelverModelPlotTestAccess {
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
};

namespace ui::viewstest {

using Access = DelverModelPlotTestAccess;

class ViewsFixture : public testing::Test {
  protected:
    ViewsFixture() : model_(settings_.store(), uitest::testTimings()) {}

    uitest::TestSettings settings_;
    DelverModel model_;
};

}  // namespace ui::viewstest
}  // namespace delver
