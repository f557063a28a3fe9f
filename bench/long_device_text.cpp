// One device with huge texts: its name, vendor and model, and one object's name, description and
// present value (a bit string), each of `size` bytes, handed to the model as its reads hand them;
// that object is selected and its properties fill the property pane. The object table, the device
// list and the property pane are shown offscreen over it.
//
// Per iteration: one paint of the object table (BM_PaintObjectTable), one paint of the device
// list (BM_PaintDeviceList), the tooltip of the huge name cell as a hover asks for it
// (BM_NameTooltip), or, without views, a huge bit string's answer as every refresh brings it
// again: its row in the object table and its row in the property pane (BM_BitStringRefresh).
// Counters:
//   setup_ms   from handing the texts in until the views have drawn once
//   added_mb   the growth of the resident memory from before the texts came in until then
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "app/DelverModel.h"
#include "app/PropertyRows.h"
#include "app/SettingsStore.h"
#include "bench/support/OffscreenApplication.h"
#include "bench/support/ResidentMemory.h"
#include "tests/app/support/ModelTestAccess.h"
#include "ui/devices/DeviceList.h"
#include "ui/objects/ObjectTable.h"
#include "ui/objects/ObjectTableModel.h"
#include "ui/properties/PropertyPane.h"

namespace delver {

namespace {

using Access = DelverModelTestAccess;

constexpr std::uint32_t objectCount = 40;

QApplication& application() {
    static char name[] = "bench_long_device_text";
    return bench::offscreenApplication(name);
}

std::string hugeText(const std::string& word, std::size_t size) {
    std::string out;
    out.reserve(size + 32);
    for (int i = 0; out.size() < size; ++i) {
        out += word + " " + std::to_string(i) + " ";
    }
    out.resize(size);
    return out;
}

PropertyResult text(PropertyID property, std::string value) {
    return {{property, std::nullopt},
            PropertyResult::Outcome::value({BACnetValue::characterString(std::move(value))})};
}

struct HugeDevice {
    explicit HugeDevice(std::size_t size)
        : model(SettingsStore(folder.filePath("bench.conf")), DelverModel::Timings{}) {
        DeviceEntry entry;
        entry.device.instance = 1;
        entry.device.address.endpoint = IPEndpoint{0x0A000001U, 47808};
        entry.id = DelverModel::deviceEntryID(entry.device);
        entry.status = DeviceEntry::Status::ready();
        for (std::uint32_t i = 0; i < objectCount; ++i) {
            ObjectEntry row;
            row.id = ObjectID(ObjectType(i == 0 ? 39 : 0), i);
            row.name = "Zone point " + std::to_string(i);
            row.value = "21.5";
            row.status = "\u2013";
            entry.objects.push_back(row);
        }
        Access::setDevices(model, {entry});
        model.setSelectedDeviceID(entry.id);
        table = std::make_unique<ui::ObjectTable>(model);
        table->resize(1000, 700);
        table->show();
        list = std::make_unique<ui::DeviceList>(model);
        list->resize(260, 700);
        list->show();
        pane = std::make_unique<ui::PropertyPane>(model);
        pane->resize(400, 700);
        pane->show();
        model.setSelectedObjectID(ObjectID(ObjectType(39), 0));
        QApplication::processEvents();

        const double before = bench::residentBytes() / 1048576.0;
        QElapsedTimer clock;
        clock.start();
        {
            BitString bits;
            bits.bits.assign(8 * size, false);
            const PropertyResult value{
                {PropertyID::presentValue, std::nullopt},
                PropertyResult::Outcome::value({BACnetValue::bitString(std::move(bits))})};
            Access::applyDeviceInfo(model, entry.id,
                                    {{ObjectID(ObjectType::device, 1),
                                      {text(PropertyID::objectName, hugeText("device", size)),
                                       text(PropertyID::vendorName, hugeText("vendor", size)),
                                       text(PropertyID::modelName, hugeText("model", size))}}});
            const std::vector<PropertyResult> properties{
                text(PropertyID::objectName, hugeText("name", size)),
                text(PropertyID::description, hugeText("about", size)), value};
            Access::applyRows(model, entry.id, {{ObjectID(ObjectType(39), 0), properties}});
            Access::setProperties(model, propertyRows(properties, ObjectType(39)));
        }
        settle();
        setupMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        addedMB = bench::residentBytes() / 1048576.0 - before;
    }
    void settle() {
        table->repaint();
        list->repaint();
        pane->repaint();
        QApplication::processEvents();
    }
    void report(benchmark::State& state) const {
        state.counters["setup_ms"] = setupMs;
        state.counters["added_mb"] = addedMB;
        state.SetLabel(std::to_string(state.range(0)) + " bytes per text");
    }

    // The application comes first: the model needs it.
    QApplication& app = application();
    QTemporaryDir folder;
    DelverModel model;
    std::unique_ptr<ui::ObjectTable> table;
    std::unique_ptr<ui::DeviceList> list;
    std::unique_ptr<ui::PropertyPane> pane;
    double setupMs = 0;
    double addedMB = 0;
};

void BM_PaintObjectTable(benchmark::State& state) {
    HugeDevice device(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        device.table->repaint();
    }
    device.report(state);
}
BENCHMARK(BM_PaintObjectTable)
    ->Arg(64 * 1024)
    ->Arg(4 * 1024 * 1024)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

void BM_PaintDeviceList(benchmark::State& state) {
    HugeDevice device(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        device.list->repaint();
    }
    device.report(state);
}
BENCHMARK(BM_PaintDeviceList)
    ->Arg(64 * 1024)
    ->Arg(4 * 1024 * 1024)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

void BM_NameTooltip(benchmark::State& state) {
    HugeDevice device(static_cast<std::size_t>(state.range(0)));
    const QModelIndex name = device.table->rows().index(0, ui::ObjectTableModel::nameColumn);
    for (auto _ : state) {
        benchmark::DoNotOptimize(name.data(Qt::ToolTipRole).toString().size());
    }
    device.report(state);
}
BENCHMARK(BM_NameTooltip)
    ->Arg(64 * 1024)
    ->Arg(4 * 1024 * 1024)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

void BM_BitStringRefresh(benchmark::State& state) {
    application();
    const auto size = static_cast<std::size_t>(state.range(0));
    QTemporaryDir folder;
    DelverModel model(SettingsStore(folder.filePath("bench.conf")), DelverModel::Timings{});
    DeviceEntry entry;
    entry.device.instance = 1;
    entry.device.address.endpoint = IPEndpoint{0x0A000001U, 47808};
    entry.id = DelverModel::deviceEntryID(entry.device);
    entry.status = DeviceEntry::Status::ready();
    const ObjectID object(ObjectType(39), 0);
    ObjectEntry row;
    row.id = object;
    entry.objects.push_back(row);
    Access::setDevices(model, {entry});
    BitString bits;
    bits.bits.assign(8 * size, false);
    const PropertyResult value{
        {PropertyID::presentValue, std::nullopt},
        PropertyResult::Outcome::value({BACnetValue::bitString(std::move(bits))})};
    for (auto _ : state) {
        Access::applyRows(model, entry.id, {{object, {value}}});
        benchmark::DoNotOptimize(propertyRows({value}, object.type()));
    }
    state.SetLabel(std::to_string(size) + " bytes of bits");
}
BENCHMARK(BM_BitStringRefresh)
    ->Arg(1024)
    ->Arg(64 * 1024)
    ->Arg(4 * 1024 * 1024)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
}  // namespace delver
