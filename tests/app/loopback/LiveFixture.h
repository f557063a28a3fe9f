// A running model with simulated devices whose values change, for the live objects' tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tests/app/loopback/LiveDevice.h"
#include "tests/app/loopback/ModelFixture.h"
#include "tests/reader/support/WireBytes.h"

namespace delver::test {

class LiveFixture : public ModelFixture {
  protected:
    static constexpr std::uint32_t analogInput = 0;
    static constexpr std::uint32_t analogValue = 2;
    static constexpr std::uint32_t binaryInput = 3;
    static constexpr std::uint32_t notificationClass = 15;
    static constexpr std::uint32_t multiStateValue = 19;

    // A device with the value objects most tests use.
    LiveDevice& makeDevice(std::uint32_t instance = 2000) {
        devices_.push_back(std::make_unique<LiveDevice>(instance));
        return *devices_.back();
    }

    // An analog object with name, description, a real present value, flags, units (°C) and a
    // relinquish default of 0.
    static void addAnalog(LiveDevice& device, std::uint32_t type, std::uint32_t instance,
                          float value) {
        std::uint32_t object = LiveDevice::packed(type, instance);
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

    static std::string idOf(const LiveDevice& device) {
        return std::to_string(device.instance()) + "@" + device.endpoint().description();
    }

    // Starts the model (short timeout, no resends, no refresh timer) and asks each device for
    // its I-Am; true once they are all listed and ready.
    bool startWith(const std::vector<LiveDevice*>& devices) {
        model().setRefreshSeconds(0);
        model().start(true);
        if (!model().isRunning()) {
            return false;
        }
        for (LiveDevice* device : devices) {
            model().setAddressText(device->endpoint().description());
            model().discoverAtAddress();
            std::string id = idOf(*device);
            if (!runUntil([&] {
                    const DeviceEntry* listed = entry(id);
                    return listed && listed->status.isReady();
                })) {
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

    static ObjectID objectID(std::uint32_t type, std::uint32_t instance) {
        return ObjectID(ObjectType(static_cast<std::uint16_t>(type)), instance);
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
    std::vector<std::unique_ptr<LiveDevice>> devices_;
};

}  // namespace delver::test
