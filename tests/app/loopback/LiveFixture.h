// A running model with simulated devices whose values change, for the live objects' tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tests/app/loopback/ModelFixture.h"
#include "tests/app/support/SimulatedDevice.h"
#include "tests/reader/support/WireBytes.h"

namespace delver::test {

class LiveFixture : public ModelFixture {
  protected:
    static constexpr std::uint32_t analogInput = 0;
    static constexpr std::uint32_t analogValue = 2;
    static constexpr std::uint32_t binaryInput = 3;
    static constexpr std::uint32_t notificationClass = 15;
    static constexpr std::uint32_t multiStateValue = 19;

    // A device that describes itself (with an empty description and status operational), for
    // the value objects the tests give it.
    SimulatedDevice& makeDevice(std::uint32_t instance = 2000) {
        auto& device = *devices_.emplace_back(std::make_unique<SimulatedDevice>(
            instance, SimulatedDevice::Identity{"Live device", "Delver Live", "Live Model"}));
        device.setProperty(device.deviceObject(), 28, wire::applicationText(""));
        device.setProperty(device.deviceObject(), 112, wire::applicationEnumerated(0));
        return device;
    }

    // An analog object with name, description, a real present value, flags, units (°C) and a
    // relinquish default of 0.
    static void addAnalog(SimulatedDevice& device, std::uint32_t type, std::uint32_t instance,
                          float value) {
        std::uint32_t object = SimulatedDevice::packed(type, instance);
        device.setProperty(object, 77, wire::applicationText("Analog " + std::to_string(instance)));
        device.setProperty(object, 28, wire::applicationText("Simulated"));
        device.setProperty(object, 85, wire::applicationReal(value));
        device.setProperty(object, 111, wire::applicationStatusFlags());
        device.setProperty(object, 117, wire::applicationEnumerated(62));
        device.setProperty(object, 104, wire::applicationReal(0.0F));
    }

    // Encodings one after the other: a list of values.
    static Bytes concat(std::initializer_list<Bytes> parts) {
        Bytes all;
        for (const Bytes& part : parts) {
            all.insert(all.end(), part.begin(), part.end());
        }
        return all;
    }

    // Starts the model (short timeout, no resends, no refresh timer) and asks each device for
    // its I-Am; true once they are all listed and ready.
    bool startWith(const std::vector<SimulatedDevice*>& devices) {
        model().setRefreshSeconds(0);
        model().start(true);
        if (!model().isRunning()) {
            return false;
        }
        for (SimulatedDevice* device : devices) {
            if (!discover(*device)) {
                return false;
            }
        }
        return true;
    }

    const ObjectEntry* row(const std::string& deviceID, std::uint32_t type,
                           std::uint32_t instance) const {
        const DeviceEntry* device = entry(deviceID);
        if (!device) {
            return nullptr;
        }
        for (const ObjectEntry& object : device->objects) {
            if (object.id == ObjectID(ObjectType(static_cast<std::uint16_t>(type)), instance)) {
                return &object;
            }
        }
        return nullptr;
    }

    const PropertyRow* propertyRow(std::uint32_t property) {
        for (const PropertyRow& candidate : model().properties()) {
            if (candidate.id == PropertyID(property)) {
                return &candidate;
            }
        }
        return nullptr;
    }

    // Selects an object of the selected device and waits for its property rows.
    bool selectAndLoad(std::uint32_t type, std::uint32_t instance) {
        model().setSelectedObjectID(objectID(type, instance));
        return runUntil(
            [&] { return !model().propertiesLoading() && !model().properties().empty(); });
    }

    void TearDown() override {
        ModelFixture::TearDown();
        devices_.clear();
    }

  private:
    std::vector<std::unique_ptr<SimulatedDevice>> devices_;
};

}  // namespace delver::test
