// A model whose devices and run state the work-area tests set directly, without an engine.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/DelverModel.h"
#include "tests/app/support/ModelTestAccess.h"
#include "tests/ui/support/UiTestSupport.h"

namespace delver {

namespace ui::worktest {

// Named object types for the work-area rows, each the ObjectType of the number it is built from,
// so the tests can mix kinds without an engine.
inline const ObjectType analogInput{0};
inline const ObjectType binaryValue{5};
inline const ObjectType deviceType{8};
inline const ObjectType trendLog{20};
inline const ObjectType schedule{17};

// Builds an object row with every shown column filled. Units are always "°C" and the description
// is "desc " plus the instance. For example, object(analogInput, 3, "Boiler") gives value "1.0",
// status "–" and description "desc 3".
inline ObjectEntry object(ObjectType type, std::uint32_t instance, std::string name,
                          std::string value = "1.0", std::string status = "\u2013") {
    ObjectEntry entry;
    entry.id = ObjectID(type, instance);
    entry.name = std::move(name);
    entry.value = std::move(value);
    entry.units = "°C";
    entry.status = std::move(status);
    entry.description = "desc " + std::to_string(instance);
    return entry;
}

// Values default to none and failed to false, so a plain call gives a read that succeeded with
// only its text.
inline PropertyRow propertyRow(std::uint32_t property, std::string text,
                               std::vector<BACnetValue> values = {}, bool failed = false) {
    return PropertyRow{PropertyID(property), std::move(text), std::move(values), failed};
}

// Every device built here has the same endpoint, max APDU, segmentation and vendor, and is always
// ready. Only the instance, and so the id, tells two of them apart.
inline DeviceEntry device(std::uint32_t instance, std::string name = {},
                          std::vector<ObjectEntry> objects = {}) {
    DeviceEntry entry;
    entry.device.instance = instance;
    entry.device.address.endpoint = IPEndpoint{0xC0A8010A, 47808};
    entry.device.maxAPDU = 480;
    entry.device.segmentation = 0;
    entry.device.vendorID = 7;
    // The id comes from the model's own deviceEntryID, so selecting by this id matches what the
    // model would have made for the device.
    entry.id = DelverModel::deviceEntryID(entry.device);
    entry.name = std::move(name);
    entry.status = DeviceEntry::Status::ready();
    entry.objects = std::move(objects);
    return entry;
}

// settings_ is declared before model_, so it is built first; the constructor hands
// settings_.store() to the model, which would otherwise read an unbuilt member.
class WorkFixture : public testing::Test {
  protected:
    WorkFixture() : model_(settings_.store(), uitest::testTimings()) {}
    // These setters forward to the test access, reaching states a stopped model cannot reach by
    // itself.
    void setDevices(std::vector<DeviceEntry> devices) {
        DelverModelTestAccess::setDevices(model_, std::move(devices));
    }
    void setRunning(bool running) { DelverModelTestAccess::setRunning(model_, running); }
    void setProperties(std::vector<PropertyRow> rows) {
        DelverModelTestAccess::setProperties(model_, std::move(rows));
    }
    void setPropertiesLoading(bool loading) {
        DelverModelTestAccess::setPropertiesLoading(model_, loading);
    }

    uitest::TestSettings settings_;
    DelverModel model_;
};

}  // namespace ui::worktest
}  // namespace delver
