// The model against devices on the lab network: found by a broadcast Who-Is and read to ready.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>
#include <optional>

#include "app/CommunicationLog.h"
#include "app/DelverModel.h"
#include "app/SettingsStore.h"
#include "localization/L10nLog.h"
#include "tests/app/support/DeviceFarm.h"
#include "tests/app/support/ModelTestSupport.h"
#include "tests/netns/support/Lab.h"
#include "tests/netns/support/PeerDevice.h"

namespace delver::test {
namespace {

// Each test gets a fresh model on the lab network named by the environment, with its settings file
// in a temporary folder.
class ModelLabTest : public testing::Test {
  protected:
    void SetUp() override {
        lab_ = netns::Lab::fromEnvironment();
        // Without the lab environment there is nothing to talk to, so setup fails at once and
        // gtest skips the test body.
        ASSERT_TRUE(lab_) << "run through scripts/netns-lab.sh run";
        model_ = std::make_unique<DelverModel>(SettingsStore(folder_.filePath("settings.ini")),
                                               DelverModel::Timings{});
    }
    // The model is destroyed here, while the lab and the temporary folder are still in place.
    void TearDown() override { model_.reset(); }

    // Waits until at least count devices are listed and none of them is still reading. A list that
    // reaches count while one device is mid-read keeps waiting. The result is what runUntil
    // returns for this condition.
    bool allSettled(std::size_t count) {
        return runUntil([&] {
            if (model_->devices().size() < count) {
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

    QTemporaryDir folder_;
    std::optional<netns::Lab> lab_;
    std::unique_ptr<DelverModel> model_;
};

TEST_F(ModelLabTest, PeerFoundByBroadcastIsReadToReady) {
    DELVER_REQUIRE_PEER();
    netns::PeerOptions options;
    options.instance = 4711;
    netns::PeerDevice peer(*lab_, options);
    model_->start(true);
    ASSERT_TRUE(model_->isRunning()) << model_->startProblem().value_or("");
    EXPECT_FALSE(model_->noNetwork());
    // One settled device is enough to wait for, because the size check below rules out any extra
    // device.
    ASSERT_TRUE(allSettled(1));

    const std::string id = "4711@" + peer.endpoint().description();
    ASSERT_EQ(model_->devices().size(), 1U);
    const DeviceEntry& device = model_->devices().front();
    EXPECT_EQ(device.id, id);
    EXPECT_TRUE(device.status.isReady());
    EXPECT_EQ(device.name, "Peer Device 4711");
    // The device object first, then 3 analog inputs, 2 analog values and 2 binary values.
    ASSERT_EQ(device.objects.size(), 8U);
    EXPECT_EQ(device.objects.front().id, ObjectID(ObjectType::device, 4711));
    for (const ObjectEntry& object : device.objects) {
        EXPECT_FALSE(object.name.empty()) << object.id.text();
        // The device object is exempt from the number check; every other object must carry a
        // number.
        if (object.id.type() != ObjectType::device) {
            EXPECT_TRUE(object.number.has_value()) << object.id.text();
        }
    }
    EXPECT_FALSE(model_->problem());
    // The started line names the lab interface.
    const std::string log = model_->output().plainText().toStdString();
    EXPECT_NE(log.find(IPEndpoint::addressText(lab_->self().address)), std::string::npos) << log;
}

// Unlike the peer tests, this one has no DELVER_REQUIRE_PEER guard. The 300 simulated devices of
// 12 objects each live in the namespace of lab member b and answer the Who-Is sent to port 47808.
TEST_F(ModelLabTest, ThreeHundredDevicesFoundByOneBroadcastAllEndReady) {
    const netns::LabMember& member = lab_->member("b");
    DeviceFarm::Options options;
    options.devices = 300;
    options.objectsPerDevice = 12;
    options.address = member.address;
    options.whoIsAddress = 0;
    options.whoIsPort = 47808;
    options.namespacePath = "/var/run/netns/" + member.netns;
    DeviceFarm farm(options);

    // The timeout is raised to 5000 ms because 300 devices answer one broadcast together; the test
    // still expects not a single timeout.
    model_->setTimeoutMs(5000);
    model_->start(true);
    ASSERT_TRUE(model_->isRunning()) << model_->startProblem().value_or("");
    ASSERT_TRUE(allSettled(300));
    // After settling, the model gets a further 200 ms, so any frame that arrives late still shows
    // up in the checks below.
    runFor(std::chrono::milliseconds(200));
    std::size_t ready = 0;
    for (const DeviceEntry& device : model_->devices()) {
        EXPECT_TRUE(device.status.isReady()) << device.id;
        // The ready devices are also counted, so the total can be compared with 300 after the
        // loop.
        ready += device.status.isReady() ? 1 : 0;
        EXPECT_EQ(device.objects.size(), 12U) << device.id;
    }
    EXPECT_EQ(model_->devices().size(), 300U);
    EXPECT_EQ(ready, 300U);
    EXPECT_FALSE(model_->problem());
    EXPECT_EQ(model_->statistics().timeouts, 0);
}

}  // namespace
}  // namespace delver::test
