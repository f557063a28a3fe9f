// The object table's rows as a device's answers fill them: the device object's place, the value
// numbers the plotter samples and the units column.
#include "tests/app/loopback/LiveFixture.h"
#include "tests/reader/support/ScriptedDevice.h"

namespace delver::test {
namespace {

class ObjectRowsTest : public LiveFixture {
  protected:
    // Collects the IDs of the device's table rows in their shown order, duplicates included, so a
    // test can compare the whole sequence at once. It reads through entry(id), so the device must
    // already be listed.
    std::vector<ObjectID> rowIDs(const std::string& id) {
        std::vector<ObjectID> ids;
        for (const ObjectEntry& object : entry(id)->objects) {
            ids.push_back(object.id);
        }
        return ids;
    }
};

TEST_F(ObjectRowsTest, TheDeviceObjectIsTheFirstRowExactlyOnceWhateverTheListSays) {
    // The instance is 2000 so that deviceRow below, built as a device object with instance 2000,
    // is this device's own object.
    SimulatedDevice& device = makeDevice(2000);
    const std::uint32_t input1 = SimulatedDevice::packed(analogInput, 1);
    const std::uint32_t input2 = SimulatedDevice::packed(analogInput, 2);
    addAnalog(device, analogInput, 1, 1.0F);
    addAnalog(device, analogInput, 2, 2.0F);
    makeModel();
    ASSERT_TRUE(startWith({&device}));
    const std::string id = idOf(device);
    const ObjectID deviceRow(ObjectType::device, 2000);
    const ObjectID first(ObjectType::analogInput, 1);
    const ObjectID second(ObjectType::analogInput, 2);
    // Each case pairs the object list the device reports with the rows the table is expected to
    // show after reading that list.
    struct Case {
        const char* name;
        std::vector<std::uint32_t> listed;
        std::vector<ObjectID> rows;
    };
    // Traced for the second case: the list {input1, device, input2, device} loses both device
    // entries and gains one device row at the front, giving {deviceRow, first, second}. The last
    // case shows that only the device object is deduplicated, since input2 keeps both of its rows.
    const std::vector<Case> cases{
        {"without the device object", {input1, input2}, {deviceRow, first, second}},
        {"the device object twice, in the middle and last",
         {input1, device.deviceObject(), input2, device.deviceObject()},
         {deviceRow, first, second}},
        {"empty", {}, {deviceRow}},
        {"other repeats kept", {input2, input1, input2}, {deviceRow, second, first, second}},
    };
    // Every case reuses one model and one device, and each re-read is expected to replace the rows
    // exactly, so nothing may carry over from the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This changes only the reported object list. The analog objects added earlier keep their
        // properties.
        device.setListedObjects(c.listed);
        // Reading is asynchronous, so the rows are only compared after runUntil sees the ready
        // status.
        model().readDevice(id);
        ASSERT_TRUE(runUntil([&] { return entry(id)->status.isReady(); }));
        EXPECT_EQ(rowIDs(id), c.rows);
        // The device object's row is read like any other.
        EXPECT_EQ(entry(id)->objects.front().name, "Live device");
    }
}

TEST_F(ObjectRowsTest, PresentValuesGiveANumberOnlyWhenTheyAreFiniteNumbersOrTwoStates) {
    // The type is a raw number, so types without a named constant, such as 5, 45, 48 and 40 below,
    // can be used.
    struct Case {
        std::uint32_t type;
        std::uint32_t instance;
        Bytes presentValue;  // application-tagged, written by the standard's rules
        std::optional<double> number;
    };
    // A number comes out only for finite reals and doubles, booleans, two-state enumerations and
    // integers. NaN, either infinity and text all give nullopt.
    const std::vector<Case> cases{
        {analogInput, 1, {0x44, 0x7F, 0xC0, 0x00, 0x00}, std::nullopt},  // real NaN
        {analogInput, 2, {0x44, 0x7F, 0x80, 0x00, 0x00}, std::nullopt},  // real +infinity
        {analogInput, 3, {0x44, 0xFF, 0x80, 0x00, 0x00}, std::nullopt},  // real -infinity
        {analogInput, 4, {0x44, 0x41, 0x20, 0x00, 0x00}, 10.0},          // real 10
        {analogValue, 5, {0x55, 0x08, 0x7F, 0xF8, 0, 0, 0, 0, 0, 0}, std::nullopt},  // double NaN
        {analogValue, 6, {0x55, 0x08, 0x40, 0x04, 0, 0, 0, 0, 0, 0}, 2.5},           // double 2.5
        {5, 7, {0x11}, 1.0},                                   // binary value: boolean true
        {5, 8, {0x10}, 0.0},                                   // binary value: boolean false
        {binaryInput, 9, {0x91, 0x01}, 1.0},                   // binary input: active (enumerated)
        {binaryInput, 10, {0x91, 0x00}, 0.0},                  // binary input: inactive
        {45, 11, {0x31, 0xF9}, -7.0},                          // integer value: signed -7
        {48, 12, {0x21, 0x07}, 7.0},                           // positive integer value: unsigned 7
        {40, 13, {0x75, 0x03, 0x00, 'o', 'k'}, std::nullopt},  // characterstring value
    };
    // All cases sit on one device, so a single read fills every row.
    SimulatedDevice& device = makeDevice();
    for (const Case& c : cases) {
        // packed joins type and instance into the one object identifier the device keys its
        // properties by.
        const std::uint32_t object = SimulatedDevice::packed(c.type, c.instance);
        device.setProperty(object, 85, c.presentValue);
        // Each object gets status flags as well as its present value, as value objects in the
        // other tests do.
        device.setProperty(object, 111, wire::applicationStatusFlags());
    }
    makeModel();
    ASSERT_TRUE(startWith({&device}));
    const std::string id = idOf(device);
    // Rows are looked up only after startWith has read the device, so every case must have become
    // a row.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " instance " << c.instance);
        const ObjectEntry* object = row(id, c.type, c.instance);
        ASSERT_NE(object, nullptr);
        // Even a row whose number is nullopt must show value text, so the shown value and the
        // number given to the plotter are kept apart.
        EXPECT_FALSE(object->value.empty());
        EXPECT_EQ(object->number, c.number);
    }
}

TEST_F(ObjectRowsTest, UnitsAreAskedOnlyOfTheUnitTypesAndShownOnlyWhenEnumerated) {
    SimulatedDevice& device = makeDevice();
    // The objects differ in object type or in how their units are tagged. 62 is the same number in
    // both of the first two, but it is enumerated in one and unsigned in the other.
    const std::uint32_t celsius = SimulatedDevice::packed(analogInput, 1);
    const std::uint32_t unsignedUnits = SimulatedDevice::packed(analogInput, 2);
    const std::uint32_t binary = SimulatedDevice::packed(binaryInput, 3);
    // Type 23, which this test names accumulator, is among the types asked for units. Its
    // enumerated 98 is expected to show as "%".
    const std::uint32_t accumulator = SimulatedDevice::packed(23, 4);
    for (std::uint32_t object : {celsius, unsignedUnits, binary, accumulator}) {
        // Each object gets a present value, so each appears as a value row.
        device.setProperty(object, 85, wire::applicationReal(1.0F));
    }
    device.setProperty(celsius, 117, wire::applicationEnumerated(62));
    device.setProperty(unsignedUnits, 117, wire::applicationUnsigned(62));
    // The binary input does store units, so an empty column on its row can only come from never
    // asking for them.
    device.setProperty(binary, 117, wire::applicationEnumerated(62));
    device.setProperty(accumulator, 117, wire::applicationEnumerated(98));
    makeModel();
    ASSERT_TRUE(startWith({&device}));
    const std::string id = idOf(device);
    EXPECT_EQ(row(id, analogInput, 1)->units, "°C");
    // Units that are not enumerated leave the column as it was: empty.
    EXPECT_EQ(row(id, analogInput, 2)->units, "");
    EXPECT_EQ(row(id, 23, 4)->units, "%");
    // A binary input has units on this device, but they are not asked.
    EXPECT_EQ(row(id, binaryInput, 3)->units, "");
    // Every ReadPropertyMultiple the device received is scanned for property 117. This records
    // which objects were asked for units, whatever they answered.
    std::vector<std::uint32_t> askedForUnits;
    for (const Bytes& data : device.requestsOf(SimulatedDevice::readPropertyMultiple)) {
        for (const RequestedProperty& asked : requestedProperties(data)) {
            if (asked.property == 117) {
                askedForUnits.push_back(asked.object);
            }
        }
    }
    // The unsigned-units object is in the list: it was asked, and only its answer was left
    // unshown. The binary input is absent because it was never asked.
    EXPECT_EQ(askedForUnits, (std::vector<std::uint32_t>{celsius, unsignedUnits, accumulator}));
}

}  // namespace
}  // namespace delver::test
