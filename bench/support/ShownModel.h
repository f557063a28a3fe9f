// The application model with the main window over it, shown offscreen, for the benchmarks that
// measure the model and the windows together.
#pragma once

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <memory>

#include "app/DelverModel.h"
#include "app/SettingsStore.h"
#include "ui/log/ShowLogSetting.h"
#include "ui/shell/Application.h"
#include "ui/shell/MainWindow.h"

namespace delver::bench {

// The model with its settings in a folder of its own, refresh off (a benchmark reads what it
// measures itself), and the main window over it; shown by `show()`, after the model's settings
// the benchmark needs. Make it after the offscreen application (OffscreenApplication.h).
class ShownModel {
  public:
    // What the window stands in: the main window alone over the model and its "showLog" choice,
    // or the program's whole frame as the program makes it (ui::Application: the window's
    // dialogs and the update check too).
    enum class Frame { window, program };

    explicit ShownModel(Frame frame = Frame::window) {
        if (frame == Frame::program) {
            program_ = std::make_unique<ui::Application>(
                SettingsStore(folder_.filePath("settings.ini")), DelverModel::Timings{});
            program_->model().setRefreshSeconds(0);
            return;
        }
        SettingsStore settings(folder_.filePath("settings.ini"));
        showLog_ = std::make_unique<ui::ShowLogSetting>(settings);
        model_ = std::make_unique<DelverModel>(settings, DelverModel::Timings{});
        model_->setRefreshSeconds(0);
        window_ = std::make_unique<ui::MainWindow>(*model_, *showLog_);
    }
    ShownModel(const ShownModel&) = delete;
    ShownModel& operator=(const ShownModel&) = delete;

    DelverModel& model() const { return program_ ? program_->model() : *model_; }
    ui::MainWindow& window() const { return program_ ? program_->mainWindow() : *window_; }

    // At the main window's default size, then one turn of the event loop to lay it out.
    void show() {
        window().resize(ui::MainWindow::defaultWidth, ui::MainWindow::defaultHeight);
        window().show();
        QCoreApplication::processEvents();
    }

  private:
    QTemporaryDir folder_;
    // Frame::window: the window goes before the model it shows.
    std::unique_ptr<ui::ShowLogSetting> showLog_;
    std::unique_ptr<DelverModel> model_;
    std::unique_ptr<ui::MainWindow> window_;
    // Frame::program.
    std::unique_ptr<ui::Application> program_;
};

// Starts the model; false, and the run skipped, when it does not run.
inline bool start(DelverModel& model, benchmark::State& state) {
    model.start(false);
    if (!model.isRunning()) {
        state.SkipWithError("the model did not start");
        return false;
    }
    return true;
}

// Starts the model and sends its Who-Is to the address it was given, as Start does.
inline bool startAndDiscover(DelverModel& model, benchmark::State& state) {
    if (!start(model, state)) {
        return false;
    }
    model.discoverAtAddress();
    return true;
}

// Every one of `count` devices listed and none still being read.
inline bool everyDeviceSettled(const DelverModel& model, std::size_t count) {
    return model.devices().size() == count &&
           std::none_of(model.devices().begin(), model.devices().end(),
                        [](const DeviceEntry& device) { return device.status.isReading(); });
}

// Runs the event loop until `done()`, asleep between events (a spinning main thread would take a
// core from the engine, the readers and the devices) and woken every 100 ms, so that the time
// limit holds even when nothing happens; false, and the run skipped with `failure`, once `limit`
// has passed.
template <typename Done>
bool runUntil(Done done, std::chrono::milliseconds limit, benchmark::State& state,
              const char* failure) {
    QElapsedTimer clock;
    clock.start();
    QTimer wake;
    wake.start(100);
    while (!done()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        if (clock.elapsed() > limit.count()) {
            state.SkipWithError(failure);
            return false;
        }
    }
    return true;
}

// Runs the event loop for `time`, asleep between events and woken every 10 ms, so that queued
// work (log writes, list updates, deferred deletions, completions) is done.
inline void runFor(std::chrono::milliseconds time) {
    QElapsedTimer clock;
    clock.start();
    QTimer wake;
    wake.start(10);
    while (clock.elapsed() < time.count()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}

}  // namespace delver::bench
