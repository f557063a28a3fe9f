// A model with settings of its own and simulated devices on loopback, for the namespace tests.
#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/DelverModel.h"
#include "app/SettingsStore.h"
#include "tests/app/support/DeviceFarm.h"
#include "tests/app/support/ModelTestSupport.h"
#include "tests/app/support/SimulatedDevice.h"

namespace delver {

// Readable statuses in test failures.
inline void PrintTo(const DeviceEntry::Status& status, std::ostream* out) {
    switch (status.kind) {
        case DeviceEntry::Status::Kind::reading:
            *out << "reading(" << status.done << ", " << status.total << ")";
            break;
        case DeviceEntry::Status::Kind::failed:
            *out << "failed(" << status.message << ")";
            break;
        case DeviceEntry::Status::Kind::ready:
            *out << "ready";
            break;
    }
}

}  // namespace delver

namespace delver::test {

class ModelFixture : public testing::Test {
  protected:
    // The program's timings except the no-device hint, shortened so tests need not wait 4 s.
    static DelverModel::Timings quickTimings() {
        DelverModel::Timings timings;
        timings.noDevicesHint = std::chrono::milliseconds(300);
        return timings;
    }

    // A model over a settings file of this test; short answer timeout and no resends.
    DelverModel& makeModel(DelverModel::Timings timings = quickTimings()) {
        settingsFolder_ = std::make_unique<QTemporaryDir>();
        model_.reset();
        model_ = std::make_unique<DelverModel>(
            SettingsStore(settingsFolder_->filePath("settings.ini")), timings);
        model_->setTimeoutMs(500);
        model_->setRetries(0);
        return *model_;
    }

    static DeviceFarm::Options farmOptions(std::size_t devices, std::size_t objects,
                                           std::chrono::milliseconds answerDelay = {}) {
        DeviceFarm::Options options;
        options.devices = devices;
        options.objectsPerDevice = objects;
        options.answerDelay = answerDelay;
        return options;
    }

    DeviceFarm& makeFarm(DeviceFarm::Options options) {
        farm_ = std::make_unique<DeviceFarm>(options);
        return *farm_;
    }

    // Starts the model (the broadcast Who-Is reaches nobody on loopback) and sends one Who-Is
    // to the farm's listener.
    void startAndAskFarm() {
        model_->setAddressText(farm_->whoIsEndpoint().description());
        model_->start(true);
        ASSERT_TRUE(model_->isRunning()) << model_->startProblem().value_or("");
        model_->discoverAtAddress();
    }

    std::string idOf(std::size_t device) const {
        return std::to_string(farm_->instanceOf(device)) + "@" +
               farm_->endpointOf(device).description();
    }

    // A simulated device's id in the device list.
    static std::string idOf(const SimulatedDevice& device) {
        return std::to_string(device.instance()) + "@" + device.endpoint().description();
    }

    static ObjectID objectID(std::uint32_t type, std::uint32_t instance) {
        return ObjectID(ObjectType(static_cast<std::uint16_t>(type)), instance);
    }

    // Asks a simulated device at its address for its I-Am; true once it is listed and ready.
    bool discover(const SimulatedDevice& device) {
        model_->setAddressText(device.endpoint().description());
        model_->discoverAtAddress();
        const std::string id = idOf(device);
        return runUntil([&] {
            const DeviceEntry* listed = entry(id);
            return listed && listed->status.isReady();
        });
    }

    const DeviceEntry* entry(const std::string& id) const {
        for (const DeviceEntry& device : model_->devices()) {
            if (device.id == id) {
                return &device;
            }
        }
        return nullptr;
    }

    // Runs the event loop until every farm device is listed and no longer reading.
    bool allSettled(std::size_t count) {
        return runUntil([&] {
            if (model_->devices().size() != count) {
                return false;
            }
            for (const DeviceEntry& device : model_->devices()) {
                if (device.status.isReading()) {
                    return false;
                }
            }
            return true;
        });
    }

    DelverModel& model() { return *model_; }
    DeviceFarm& farm() { return *farm_; }

    void TearDown() override {
        model_.reset();
        farm_.reset();
    }

  private:
    std::unique_ptr<QTemporaryDir> settingsFolder_;
    std::unique_ptr<DeviceFarm> farm_;
    std::unique_ptr<DelverModel> model_;
};

// Records every distinct status one device entry passes through, in order.
class StatusRecorder {
  public:
    StatusRecorder(DelverModel& model, std::string id) : model_(model), id_(std::move(id)) {
        connection_ =
            QObject::connect(&model, &DelverModel::devicesChanged, &model, [this] { take(); });
    }
    ~StatusRecorder() { QObject::disconnect(connection_); }
    StatusRecorder(const StatusRecorder&) = delete;
    StatusRecorder& operator=(const StatusRecorder&) = delete;
    const std::vector<DeviceEntry::Status>& statuses() const { return statuses_; }

  private:
    void take() {
        for (const DeviceEntry& device : model_.devices()) {
            if (device.id == id_ && (statuses_.empty() || !(statuses_.back() == device.status))) {
                statuses_.push_back(device.status);
            }
        }
    }

    DelverModel& model_;
    std::string id_;
    std::vector<DeviceEntry::Status> statuses_;
    QMetaObject::Connection connection_;
};

}  // namespace delver::test
