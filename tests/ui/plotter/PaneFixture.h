// A plotter pane over a real plot store with settings of its own, fed samples by the test.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/PlotStore.h"
#include "localization/L10nCore.h"
#include "tests/ui/support/UiTestSupport.h"
#include "ui/plotter/PlotterMotion.h"
#include "ui/plotter/PlotterPane.h"

namespace delver::ui {

class PaneFixture : public testing::Test {
  protected:
    PaneFixture() : store_(settings_.store(), std::chrono::milliseconds(0)) {}

    void makePane(PlotterMotion motion, int width, int height) {
        pane_ = std::make_unique<PlotterPane>(store_, nullptr, motion);
        pane_->resize(width, height);
        pane_->show();
    }

    // `ticks` samples of every series (name, value of the tick index), then a publish and a
    // redraw of the pane.
    void sample(const std::vector<std::pair<std::string, std::function<double(int)>>>& series,
                int ticks) {
        for (int t = 0; t < ticks; ++t) {
            std::vector<PlotStore::Sample> samples;
            for (const auto& [name, value] : series) {
                samples.emplace_back(name, value(t));
            }
            store_.record(samples);
        }
        store_.publish();
        settle();
    }
    // Series shapes: a ramp, a flat 0/1 line, and a wide 0/100/200 one.
    static double ramp(int t) { return t; }
    static double small(int t) { return t % 2; }
    static double wide(int t) { return 100.0 * (t % 3); }

    void settle() {
        QCoreApplication::processEvents();
        pane_->refresh();
        QCoreApplication::processEvents();
    }

    L10n::ScopedLanguage english_{Language::en};
    uitest::TestSettings settings_;
    PlotStore store_;
    std::unique_ptr<PlotterPane> pane_;
};

}  // namespace delver::ui
