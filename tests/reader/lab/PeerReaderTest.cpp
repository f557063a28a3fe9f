// The reader against an independent BACnet stack (the npm peer) in the bridged lab: a device of
// a few hundred objects read end to end, and a write read back.

#include <gtest/gtest.h>

#include <optional>

#include "engine/DeviceReader.h"
#include "tests/netns/support/PeerDevice.h"
#include "tests/reader/support/ReaderHarness.h"

namespace delver::test {
namespace {

// The identity test expects "Peer Device 4711", so this number must match what the peer derives
// its name from.
constexpr std::uint32_t peerInstance = 4711;

class PeerReaderTest : public testing::Test {
  protected:
    void SetUp() override {
        DELVER_REQUIRE_PEER();
        lab_ = netns::Lab::fromEnvironment();
        // Without a lab in the environment, the test fails here with the command that sets one up.
        ASSERT_TRUE(lab_) << "run through scripts/netns-lab.sh run";
    }

    // The instance is always overwritten, so callers cannot choose another. The peer is started
    // before the harness and reader are created.
    std::shared_ptr<DeviceReader> startPeer(netns::PeerOptions options) {
        options.instance = peerInstance;
        // emplace would replace an earlier peer, but each test calls startPeer once.
        peer_.emplace(*lab_, options);
        harness_.emplace(2.0, 1);
        // As the peer's I-Am announces it: 1476 bytes, no segmentation, vendor 999.
        return harness_->reader(DiscoveredDevice{
            peerInstance, DeviceAddress{peer_->endpoint(), std::nullopt}, 1476, 3, 999});
    }

    ReaderHarness& harness() { return *harness_; }

    // This returns a marker instead of dereferencing a missing or non-string value, so a failed
    // read shows up as a readable mismatch.
    static std::string textOf(const PropertyResult& result) {
        const auto* values = result.values();
        if (!values || values->empty() || !values->front().asCharacterString()) {
            return "<no text>";
        }
        return *values->front().asCharacterString();
    }

  private:
    // These are optionals so that construction waits for SetUp and startPeer. Members are
    // destroyed in reverse order: harness first, then peer, then lab.
    std::optional<netns::Lab> lab_;
    std::optional<netns::PeerDevice> peer_;
    std::optional<ReaderHarness> harness_;
};

// There are four properties per object in a fixed order, and the tests index the results by it:
// [0] name, [1] value, [2] units, [3] status flags.
std::vector<ReadAccessSpec> rowSpecs(const std::vector<ObjectID>& objects) {
    std::vector<ReadAccessSpec> accesses;
    for (const auto& object : objects) {
        accesses.push_back({object,
                            {{PropertyID::objectName, std::nullopt},
                             {PropertyID::presentValue, std::nullopt},
                             {PropertyID::units, std::nullopt},
                             {PropertyID::statusFlags, std::nullopt}}});
    }
    return accesses;
}

// 150 + 100 + 50 = 300 objects; with the device object this gives the 301 list entries checked
// below.
TEST_F(PeerReaderTest, ReadsADeviceOfAFewHundredObjects) {
    netns::PeerOptions options;
    options.analogInputs = 150;
    options.analogValues = 100;
    options.binaryValues = 50;
    auto reader = startPeer(options);
    const ObjectID device(ObjectType::device, peerInstance);

    // Identity.
    const auto identity =
        harness().run(reader->readPropertyMultiple({{device,
                                                     {{PropertyID::objectName, std::nullopt},
                                                      {PropertyID::vendorName, std::nullopt},
                                                      {PropertyID::modelName, std::nullopt}}}}));
    ASSERT_EQ(identity.size(), 1u);
    ASSERT_EQ(identity[0].results.size(), 3u);
    EXPECT_EQ(textOf(identity[0].results[0]), "Peer Device 4711");
    EXPECT_EQ(textOf(identity[0].results[1]), "Delver Test Peer");
    EXPECT_EQ(textOf(identity[0].results[2]), "device.js");

    // The object list: 301 entries are too long for one answer, so it is read by elements.
    std::vector<std::pair<int, int>> progress;
    const DeviceReader::Progress record = [&progress](int done, int total) {
        progress.push_back({done, total});
    };
    const auto objects = harness().run(reader->readObjectList(record));
    ASSERT_EQ(objects.size(), 301u);
    EXPECT_EQ(objects.front(), device);
    EXPECT_EQ(objects[1], ObjectID(ObjectType::analogInput, 1));
    EXPECT_EQ(objects.back(), ObjectID(ObjectType::binaryValue, 50));
    // Seven reports fit steps of 50 elements: 50, 100, 150, 200, 250, 300, then 301.
    ASSERT_EQ(progress.size(), 7u);
    EXPECT_EQ(progress.front(), std::make_pair(50, 301));
    EXPECT_EQ(progress.back(), std::make_pair(301, 301));

    // The values of every object, 20 objects per step as the object table reads them.
    std::size_t rows = 0;
    // The loop starts at 1 to skip the device object. Steps of 20 over 300 objects give 15
    // requests.
    for (std::size_t first = 1; first < objects.size(); first += 20) {
        const std::vector<ObjectID> step(
            objects.begin() + static_cast<std::ptrdiff_t>(first),
            objects.begin() + static_cast<std::ptrdiff_t>(std::min(first + 20, objects.size())));
        const auto results = harness().run(reader->readPropertyMultiple(rowSpecs(step)));
        ASSERT_EQ(results.size(), step.size());
        for (std::size_t i = 0; i < step.size(); ++i) {
            EXPECT_EQ(results[i].object, step[i]);
            ASSERT_EQ(results[i].results.size(), 4u);
            EXPECT_NE(results[i].results[0].values(), nullptr);  // name
            EXPECT_NE(results[i].results[1].values(), nullptr);  // value
            EXPECT_NE(results[i].results[3].values(), nullptr);  // status flags
            // Binary values have no units: refused as unknown-property.
            if (step[i].type() == ObjectType::binaryValue) {
                // This is an assertion because the next line dereferences the failure.
                ASSERT_NE(results[i].results[2].outcome.asFailure(), nullptr);
                EXPECT_TRUE(results[i].results[2].outcome.asFailure()->isUnknownObjectOrProperty());
            } else {
                EXPECT_NE(results[i].results[2].values(), nullptr);
            }
            ++rows;
        }
    }
    // Every object except the device gave exactly one row.
    EXPECT_EQ(rows, 300u);
    // The reader still reports ReadPropertyMultiple in use after these reads succeeded.
    EXPECT_TRUE(harness().run(reader->usesReadPropertyMultiple()));

    // All properties of one object.
    const auto all = harness().run(reader->readAllProperties(ObjectID(ObjectType::analogValue, 1)));
    std::vector<std::uint32_t> properties;
    for (const auto& result : all) {
        properties.push_back(result.reference.property.rawValue());
    }
    // Only presence is checked; the order and any extra properties are not.
    for (std::uint32_t expected : {75u, 77u, 79u, 85u, 87u, 104u, 111u}) {
        EXPECT_NE(std::find(properties.begin(), properties.end(), expected), properties.end())
            << expected;
    }
}

TEST_F(PeerReaderTest, AWriteIsReadBackAndReleased) {
    auto reader = startPeer({});
    const ObjectID analogValue1(ObjectType::analogValue, 1);
    const PropertyReference presentValue{PropertyID::presentValue, std::nullopt};
    // at() throws if the answer lacks the object or property. A missing or non-real value yields
    // nullopt, which compares unequal to a float.
    auto readBack = [&] {
        const auto results =
            harness().run(reader->readPropertyMultiple({{analogValue1, {presentValue}}}));
        const auto* values = results.at(0).results.at(0).values();
        return values && !values->empty() ? values->front().asReal() : std::nullopt;
    };

    EXPECT_EQ(readBack(), 50.0f);  // the relinquish default
    harness().run(reader->writeProperty(analogValue1, presentValue, {BACnetValue::real(42.5f)}, 8));
    EXPECT_EQ(readBack(), 42.5f);
    // Writing null at the same priority, 8, releases it, so the value falls back to 50.
    harness().run(reader->writeProperty(analogValue1, presentValue, {BACnetValue::null()}, 8));
    EXPECT_EQ(readBack(), 50.0f);

    // A value of the wrong type is refused by the device and thrown.
    EXPECT_EQ(harness().failureOf(reader->writeProperty(analogValue1, presentValue,
                                                        {BACnetValue::boolean(true)}, 8)),
              RequestFailure::error(2, 9));
}

TEST_F(PeerReaderTest, ADeviceWithoutReadPropertyMultipleIsReadSingly) {
    netns::PeerOptions options;
    options.analogInputs = 20;
    // The peer is started with ReadPropertyMultiple disabled, so the reader must fall back to
    // single reads.
    options.extraArguments = {"--no-rpm"};
    auto reader = startPeer(options);
    const auto objects = harness().run(reader->readObjectList());
    ASSERT_EQ(objects.size(), 25u);  // the device, 20 inputs, 2 values, 2 binary values
    // Skips element 0, the device, which leaves 24 objects.
    const auto results = harness().run(reader->readPropertyMultiple(
        rowSpecs(std::vector<ObjectID>(objects.begin() + 1, objects.end()))));
    EXPECT_EQ(results.size(), 24u);
    // After the fallback the reader reports that it no longer uses ReadPropertyMultiple.
    EXPECT_FALSE(harness().run(reader->usesReadPropertyMultiple()));
    EXPECT_EQ(textOf(results[0].results[0]), "AI 1 Zone Temperature");
}

}  // namespace
}  // namespace delver::test
