// Devices found at an address and read end to end: identity, object list, rows in batches.
#include <algorithm>

#include "localization/L10nDevices.h"
#include "localization/L10nFailure.h"
#include "localization/L10nState.h"
#include "protocol/RequestFailure.h"
#include "tests/app/loopback/ModelFixture.h"

namespace delver::test {
namespace {

using Status = DeviceEntry::Status;
constexpr std::uint8_t readProperty = ServiceChoices::readProperty;
constexpr std::uint8_t readPropertyMultiple = ServiceChoices::readPropertyMultiple;

class DeviceReadingTest : public ModelFixture {
  protected:
    // Starts a model, asks the farm's one device and waits until it is read; the statuses its
    // entry passed through on the way.
    void readTheOneDevice(std::vector<Status>* statuses = nullptr) {
        makeModel();
        StatusRecorder recorder(model(), idOf(0));
        startAndAskFarm();
        ASSERT_TRUE(allSettled(1));
        if (statuses) {
            *statuses = recorder.statuses();
        }
    }
};

TEST_F(DeviceReadingTest, DeviceFoundAtAddressIsReadInBatchesOfTwentyWithProgress) {
    makeFarm(farmOptions(1, 45));
    std::vector<Status> statuses;
    ASSERT_NO_FATAL_FAILURE(readTheOneDevice(&statuses));

    const std::string id = idOf(0);
    const DeviceEntry* device = entry(id);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->status, Status::ready());
    EXPECT_EQ(device->name, "Farm device 1000");
    EXPECT_EQ(device->vendor, "Delver Farm");
    EXPECT_EQ(device->model, "Farm Model");
    // The first device found becomes the selection.
    EXPECT_EQ(model().selectedDeviceID(), id);

    const std::vector<Status> expected{Status::reading(0, 0),   Status::reading(0, 45),
                                       Status::reading(20, 45), Status::reading(40, 45),
                                       Status::reading(45, 45), Status::ready()};
    EXPECT_EQ(statuses, expected);

    ASSERT_EQ(device->objects.size(), 45U);
    const ObjectEntry& deviceRow = device->objects[0];
    EXPECT_EQ(deviceRow.id, ObjectID(ObjectType::device, 1000));
    EXPECT_EQ(deviceRow.name, "Farm device 1000");
    EXPECT_EQ(deviceRow.value, "operational");
    EXPECT_FALSE(deviceRow.number.has_value());
    const ObjectEntry& input = device->objects[3];
    EXPECT_EQ(input.id, ObjectID(ObjectType::analogInput, 3));
    EXPECT_EQ(input.name, "Input 3");
    EXPECT_EQ(input.description, "Simulated input");
    EXPECT_EQ(input.value, "4.5");
    EXPECT_EQ(input.units, "°C");
    EXPECT_EQ(input.number, 4.5);
    EXPECT_FALSE(input.status.empty());
    EXPECT_FALSE(input.cov);
}

TEST_F(DeviceReadingTest, SilentDeviceFailsWithNoAnswerAndItsListIsNeverAsked) {
    makeFarm(farmOptions(1, 5));
    farm().setSilent(0, true);
    ASSERT_NO_FATAL_FAILURE(readTheOneDevice());

    const DeviceEntry* device = entry(idOf(0));
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->status, Status::failed(L10n::Devices::noAnswer()));
    EXPECT_EQ(model().statistics().timeouts, 1);
    const std::string reason = L10n::Failure::requestFailureText(RequestFailure::timeout());
    EXPECT_EQ(model().problem(),
              L10n::Failure::readFailed(L10n::Devices::defaultName(1000), reason));
    // Only the identity request went out.
    runFor(std::chrono::milliseconds(200));
    EXPECT_EQ(farm().requestsOf(0), 1U);
}

TEST_F(DeviceReadingTest, DeviceWithoutItsOwnObjectInTheListStillGetsExactlyOneDeviceRow) {
    // A list of one: the device object only, which the model keeps first and once.
    makeFarm(farmOptions(1, 1));
    ASSERT_NO_FATAL_FAILURE(readTheOneDevice());
    const DeviceEntry* device = entry(idOf(0));
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->status, Status::ready());
    ASSERT_EQ(device->objects.size(), 1U);
    EXPECT_EQ(device->objects[0].id, ObjectID(ObjectType::device, 1000));
}

TEST_F(DeviceReadingTest, LongObjectListArrivesInChunksWithProgressBeforeTheRows) {
    // 400 object identifiers do not fit 480 octets: the list is read element by element.
    DeviceFarm::Options options = farmOptions(1, 400);
    options.maxAPDU = 480;
    makeFarm(options);
    std::vector<Status> statuses;
    ASSERT_NO_FATAL_FAILURE(readTheOneDevice(&statuses));
    const DeviceEntry* device = entry(idOf(0));
    ASSERT_NE(device, nullptr);
    ASSERT_EQ(device->status, Status::ready());
    EXPECT_EQ(device->objects.size(), 400U);
    EXPECT_EQ(device->objects[399].name, "Input 399");

    // Chunk progress counts the list's elements before the placeholder rows appear.
    auto placeholders = std::find(statuses.begin(), statuses.end(), Status::reading(0, 400));
    ASSERT_NE(placeholders, statuses.end());
    EXPECT_TRUE(std::any_of(statuses.begin(), placeholders, [](const Status& status) {
        return status.isReading() && status.total == 400 && status.done > 0;
    }));
}

TEST_F(DeviceReadingTest, ReadingAgainCancelsTheFirstReadWhichAppliesNothingMore) {
    makeFarm(farmOptions(1, 30, std::chrono::milliseconds(150)));
    makeModel();
    const std::string id = idOf(0);
    startAndAskFarm();
    ASSERT_TRUE(runUntil([&] { return entry(id) != nullptr; }));
    // The first read's identity request is in flight; read again at once.
    StatusRecorder recorder(model(), id);
    model().readDevice(id);
    ASSERT_TRUE(allSettled(1));
    EXPECT_EQ(entry(id)->status, Status::ready());
    runFor(std::chrono::milliseconds(400));

    // Two identity requests, then one object list and the rows: nothing from the first read.
    const auto services = farm().servicesOf(0);
    ASSERT_GE(services.size(), 3U);
    EXPECT_EQ(services[0], readPropertyMultiple);
    EXPECT_EQ(services[1], readPropertyMultiple);
    EXPECT_EQ(std::count(services.begin(), services.end(), readProperty), 1);
    // The second read went from its reset to ready without ever showing the first's steps.
    const std::vector<Status> expected{Status::reading(0, 0), Status::reading(0, 30),
                                       Status::reading(20, 30), Status::reading(30, 30),
                                       Status::ready()};
    EXPECT_EQ(recorder.statuses(), expected);
}

TEST_F(DeviceReadingTest, StopWhileReadingMarksTheDeviceStoppedWithoutAProblem) {
    makeFarm(farmOptions(1, 200, std::chrono::milliseconds(100)));
    makeModel();
    const std::string id = idOf(0);
    startAndAskFarm();
    ASSERT_TRUE(runUntil([&] {
        const DeviceEntry* device = entry(id);
        return device && device->status.isReading() && device->status.done >= 20;
    }));
    model().stop();
    EXPECT_FALSE(model().isRunning());
    EXPECT_EQ(entry(id)->status, Status::failed(L10n::State::stopped()));
    // The requests the stop ended report nothing.
    runFor(std::chrono::milliseconds(400));
    EXPECT_EQ(entry(id)->status, Status::failed(L10n::State::stopped()));
    EXPECT_FALSE(model().problem().has_value());
    EXPECT_FALSE(model().propertiesLoading());
    EXPECT_EQ(model().statistics().timeouts, 0);
    // Rows already read stay.
    EXPECT_EQ(entry(id)->objects[1].name, "Input 1");
}

TEST_F(DeviceReadingTest, StopWithManyDevicesStopsEveryReadAndWhatIsLeftChangesNothing) {
    // More devices than invoke ids, answering slowly: at the Stop some are read, the others'
    // requests are outstanding or queued in the engine.
    makeFarm(farmOptions(300, 45, std::chrono::milliseconds(20)));
    makeModel();
    model().setTimeoutMs(10'000);
    startAndAskFarm();
    const auto countReady = [&] {
        return std::count_if(model().devices().begin(), model().devices().end(),
                             [](const DeviceEntry& device) { return device.status.isReady(); });
    };
    ASSERT_TRUE(runUntil([&] { return model().devices().size() == 300 && countReady() >= 10; }));
    const auto snapshot = [&] {
        return std::vector<DeviceEntry>(model().devices().begin(), model().devices().end());
    };
    model().stop();
    const std::vector<DeviceEntry> stopped = snapshot();
    std::size_t ready = 0;
    for (const DeviceEntry& device : stopped) {
        if (device.status.isReady()) {
            ++ready;
            EXPECT_EQ(device.objects.size(), 45U) << device.id;
        } else {
            EXPECT_EQ(device.status, Status::failed(L10n::State::stopped())) << device.id;
        }
    }
    EXPECT_GE(ready, 10U);
    EXPECT_LT(ready, 300U);

    // The answers and failures of the stopped reads change nothing, and no read goes on.
    runFor(std::chrono::milliseconds(200));
    const std::size_t requestsAfterStop = farm().totalRequests();
    runFor(std::chrono::milliseconds(500));
    EXPECT_EQ(snapshot(), stopped);
    EXPECT_FALSE(model().problem().has_value());
    EXPECT_EQ(model().statistics().timeouts, 0);
    EXPECT_EQ(farm().totalRequests(), requestsAfterStop);

    // Nor in the next run: it starts from an empty list and reads nothing of the last one.
    model().start(true);
    ASSERT_TRUE(model().isRunning());
    runFor(std::chrono::milliseconds(500));
    EXPECT_TRUE(model().devices().empty());
    EXPECT_EQ(farm().totalRequests(), requestsAfterStop);
}

TEST_F(DeviceReadingTest, ThreeHundredDevicesFoundAtOnceAllEndReady) {
    // More devices than invoke ids: the engine queues the requests beyond 256.
    makeFarm(farmOptions(300, 8));
    makeModel();
    model().setTimeoutMs(10'000);
    startAndAskFarm();
    ASSERT_TRUE(allSettled(300)) << model().devices().size() << " devices listed";
    std::size_t ready = 0;
    for (const DeviceEntry& device : model().devices()) {
        EXPECT_TRUE(device.status.isReady()) << device.id;
        ready += device.status.isReady() ? 1 : 0;
        EXPECT_EQ(device.objects.size(), 8U);
    }
    EXPECT_EQ(ready, 300U);
    EXPECT_FALSE(model().problem().has_value());
    // Sorted by instance.
    EXPECT_TRUE(std::is_sorted(model().devices().begin(), model().devices().end(),
                               [](const DeviceEntry& a, const DeviceEntry& b) {
                                   return a.device.instance < b.device.instance;
                               }));
}

TEST_F(DeviceReadingTest, DestroyingTheModelWhileDevicesAreReadEndsCleanly) {
    makeFarm(farmOptions(20, 60, std::chrono::milliseconds(50)));
    makeModel();
    startAndAskFarm();
    ASSERT_TRUE(runUntil([&] { return model().devices().size() == 20; }));
    // TearDown destroys the model with requests in flight; it must not hang or touch freed state.
}

}  // namespace
}  // namespace delver::test
