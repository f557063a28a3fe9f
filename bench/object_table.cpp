// The object table of a 5,000-object device: a filter keystroke and a refresh of every value,
// each through the real table model and view, painted offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "app/DelverModel.h"
#include "app/SettingsStore.h"
#include "bench/support/OffscreenApplication.h"
#include "tests/app/support/ModelTestAccess.h"
#include "ui/objects/ObjectTable.h"

namespace delver {

namespace {

constexpr std::uint32_t objectCount = 5000;

QApplication& application() {
    static char name[] = "bench_object_table";
    return bench::offscreenApplication(name);
}

DeviceEntry bigDevice(const std::string& value) {
    DeviceEntry entry;
    entry.device.instance = 1;
    entry.id = DelverModel::deviceEntryID(entry.device);
    entry.name = "Plant";
    entry.status = DeviceEntry::Status::ready();
    for (std::uint32_t i = 0; i < objectCount; ++i) {
        ObjectEntry object;
        object.id = ObjectID(ObjectType(i % 3 == 0 ? 0 : 2), i);
        object.name = "Zone " + std::to_string(i / 10) + " point " + std::to_string(i);
        object.value = value;
        object.units = "degrees-celsius";
        object.status = "\u2013";
        object.description = "Floor " + std::to_string(i % 17) + " sensor";
        entry.objects.push_back(std::move(object));
    }
    return entry;
}

struct TableBench {
    // Members initialise in declaration order, so the application and the folder exist before the
    // model's initialiser uses the folder's path; the model then gets one device of 5,000 objects
    // and selects it, so the table fills with its rows before any timing starts.
    TableBench() : model(SettingsStore(folder.filePath("bench.conf")), DelverModel::Timings{}) {
        DelverModelTestAccess::setDevices(model, {bigDevice("20.0")});
        model.setSelectedDeviceID(model.devices().front().id);
        table = std::make_unique<ui::ObjectTable>(model);
        table->resize(1000, 700);
        table->show();
        QApplication::processEvents();
    }
    // repaint() paints the table at once, and processEvents() then runs any queued updates, so
    // each iteration counts the drawing as well as the model's work.
    void settle() {
        table->repaint();
        QApplication::processEvents();
    }
    // The application comes first: the model needs it.
    QApplication& app = application();
    QTemporaryDir folder;
    DelverModel model;
    std::unique_ptr<ui::ObjectTable> table;
};

void BM_FilterKeystroke(benchmark::State& state) {
    TableBench bench;
    // Typing "zone 12 point" and erasing it again: each step is one keystroke.
    const std::string typed = "zone 12 point";
    // Each prefix of the text is one step: 14 while typing (from "" up to all 13 characters), then
    // 13 while erasing (12 characters down to ""), 27 steps in all, cycled through by the
    // iterations.
    std::vector<std::string> steps;
    for (std::size_t n = 0; n <= typed.size(); ++n) {
        steps.push_back(typed.substr(0, n));
    }
    // n-- > 0 tests n and then decrements it, so the loop runs with n = 12 down to 0 and stops
    // without the unsigned value wrapping round.
    for (std::size_t n = typed.size(); n-- > 0;) {
        steps.push_back(typed.substr(0, n));
    }
    std::size_t step = 0;
    for (auto _ : state) {
        bench.model.setFilterText(steps[step]);
        bench.settle();
        step = (step + 1) % steps.size();
    }
    state.SetLabel("5000 objects, one keystroke per iteration");
}
BENCHMARK(BM_FilterKeystroke)->Unit(benchmark::kMillisecond);

void BM_RefreshEveryValue(benchmark::State& state) {
    TableBench bench;
    // The two lists differ only in their value, and the loop alternates between them, so every one
    // of the 5,000 values changes on each iteration.
    const std::vector<DeviceEntry> a{bigDevice("21.5")};
    const std::vector<DeviceEntry> b{bigDevice("22.5")};
    bool flip = false;
    for (auto _ : state) {
        // Copying 5,000 objects is left out of the timing; the copy is then moved into the model.
        state.PauseTiming();
        std::vector<DeviceEntry> next = flip ? a : b;
        state.ResumeTiming();
        DelverModelTestAccess::setDevices(bench.model, std::move(next));
        bench.settle();
        flip = !flip;
    }
    state.SetLabel("5000 objects, every value changed per iteration");
}
BENCHMARK(BM_RefreshEveryValue)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace delver
