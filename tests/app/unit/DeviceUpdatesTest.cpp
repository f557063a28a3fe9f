// How the device list changes and says so: entries changed in place, rows that join or leave
// announced as an item model would, and nothing announced for a change that changes nothing.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <string>
#include <vector>

#include "app/DelverModel.h"
#include "app/DeviceStore.h"
#include "engine/EngineEvent.h"
#include "localization/L10nState.h"
#include "tests/app/support/ModelTestAccess.h"

namespace delver {

namespace {

using Access = DelverModelTestAccess;

const ObjectType analogInput{0};

DiscoveredDevice discovered(std::uint32_t instance, std::uint32_t address,
                            std::uint32_t maxAPDU = 1476) {
    DiscoveredDevice device;
    device.instance = instance;
    device.address.endpoint = IPEndpoint{address, 47808};
    device.maxAPDU = maxAPDU;
    return device;
}

DeviceEntry listed(std::uint32_t instance, std::uint32_t objects = 0) {
    DeviceEntry entry;
    // The address is derived from the instance, so each instance gets its own address and id.
    entry.device = discovered(instance, 0x0A000000U + instance);
    entry.id = DelverModel::deviceEntryID(entry.device);
    entry.status = DeviceEntry::Status::ready();
    for (std::uint32_t i = 0; i < objects; ++i) {
        ObjectEntry row;
        row.id = ObjectID(analogInput, i);
        row.name = "Input " + std::to_string(i);
        row.value = "1.0";
        entry.objects.push_back(row);
    }
    return entry;
}

// Follows the finer signals as an item model over the list would, keeping only ids, and checks
// at every step that each row it holds is the entry the model has there.
class ListFollower {
  public:
    // Starts from the ids listed when it is built, then applies every insert and remove signal as
    // a view would. pending_ holds the first row of the last about-to-insert signal, so a
    // following inserted signal must name the same row.
    explicit ListFollower(DelverModel& model) : model_(model) {
        for (const DeviceEntry& entry : model.devices()) {
            ids.push_back(entry.id);
        }
        QObject::connect(&model, &DelverModel::devicesAboutToBeInserted,
                         [this](int first, int) { pending_ = first; });
        QObject::connect(&model, &DelverModel::devicesInserted, [this](int first, int last) {
            EXPECT_EQ(pending_, first);
            for (int row = first; row <= last; ++row) {
                // Ranges are inclusive and are filled in ascending row order, so each id lands at
                // its final row.
                ids.insert(ids.begin() + row, model_.devices()[static_cast<std::size_t>(row)].id);
            }
            inserted.push_back({first, last});
            check();
        });
        QObject::connect(&model, &DelverModel::devicesAboutToBeRemoved,
                         [this](int first, int last) {
                             // Still listed while they are announced.
                             for (int row = first; row <= last; ++row) {
                                 // The rows being removed must still be in the model when this
                                 // signal arrives.
                                 EXPECT_EQ(model_.devices()[static_cast<std::size_t>(row)].id,
                                           ids[static_cast<std::size_t>(row)]);
                             }
                         });
        QObject::connect(&model, &DelverModel::devicesRemoved, [this](int first, int last) {
            // last is inclusive, hence the + 1.
            ids.erase(ids.begin() + first, ids.begin() + last + 1);
            removed.push_back({first, last});
            check();
        });
        QObject::connect(&model, &DelverModel::deviceUpdated,
                         [this](int row, const DeviceChange& change) {
                             updated.push_back({row, change});
                             check();
                         });
        // Counts the coarse signal separately from the finer ones: one per change that takes
        // effect.
        QObject::connect(&model, &DelverModel::devicesChanged, [this] { ++changes; });
    }

    void check() const {
        // ASSERT in a void function returns at once on a size mismatch, before rows out of range
        // are indexed.
        ASSERT_EQ(ids.size(), model_.devices().size());
        for (std::size_t row = 0; row < ids.size(); ++row) {
            EXPECT_EQ(ids[row], model_.devices()[row].id) << row;
        }
    }
    // Clears the records but keeps ids, which goes on mirroring the list.
    void forget() {
        inserted.clear();
        removed.clear();
        updated.clear();
        changes = 0;
    }

    std::vector<std::string> ids;
    std::vector<std::pair<int, int>> inserted;
    std::vector<std::pair<int, int>> removed;
    std::vector<std::pair<int, DeviceChange>> updated;
    int changes = 0;

  private:
    DelverModel& model_;
    int pending_ = -1;
};

class DeviceUpdatesTest : public testing::Test {
  protected:
    DeviceUpdatesTest() : model_(SettingsStore(folder_.filePath("settings.conf")), {}) {}

    QTemporaryDir folder_;
    DelverModel model_;
};

TEST_F(DeviceUpdatesTest, ANotifiedValueChangesItsRowInPlaceAndSaysWhichRow) {
    // Device 7 has 1000 objects; the row addresses are taken before the notification arrives.
    Access::setDevices(model_, {listed(3), listed(7, 1000)});
    Access::setRunning(model_, true);
    const std::vector<ObjectEntry>& rows = model_.devices()[1].objects;
    const ObjectEntry* firstRow = &rows.front();
    const ObjectEntry* lastRow = &rows.back();
    // Built after setDevices, so it starts with both ids.
    ListFollower follower(model_);

    COVNotification notification;
    notification.processID = model_.covProcessID();
    notification.device = ObjectID(ObjectType(8), 7);
    notification.object = ObjectID(analogInput, 500);
    notification.values = {
        PropertyResult{PropertyReference{PropertyID(85), std::nullopt},
                       PropertyResult::Outcome::value({BACnetValue::real(21.5F)})}};
    // Sent from device 7's own address, so it targets the entry at row 1.
    const EngineChangeOfValue change{notification, listed(7).device.address};
    Access::deliver(model_, change);

    const DeviceEntry& device = model_.devices()[1];
    EXPECT_EQ(device.objects[500].value, "21.5");
    // The value is kept both as text and as a number.
    EXPECT_EQ(device.objects[500].number, 21.5);
    EXPECT_EQ(device.objects[499].value, "1.0");
    // The rows were changed where they stand, not copied and put back.
    EXPECT_EQ(&device.objects.front(), firstRow);
    EXPECT_EQ(&device.objects.back(), lastRow);
    ASSERT_EQ(follower.updated.size(), 1U);
    EXPECT_EQ(follower.updated[0].first, 1);
    DeviceChange expected;
    // The change names object row 500 only, with no entry fields.
    expected.addObjectRow(500);
    EXPECT_EQ(follower.updated[0].second, expected);
    EXPECT_EQ(follower.changes, 1);

    // The same value again changes nothing and says nothing.
    follower.forget();
    Access::deliver(model_, change);
    EXPECT_TRUE(follower.updated.empty());
    EXPECT_EQ(follower.changes, 0);
}

TEST_F(DeviceUpdatesTest, FoundDevicesJoinAtTheirRowsEachAnnouncedOnce) {
    Access::setRunning(model_, true);
    ListFollower follower(model_);
    // Instances in a scrambled order, two at one address each for some.
    const std::vector<std::uint32_t> instances{500, 20, 4194303, 0, 20, 77, 500, 1};
    // The address is incremented before use, so instance 77, sixth in the list, gets 0xC0A80106,
    // as used below.
    std::uint32_t address = 0xC0A80100;
    for (std::uint32_t instance : instances) {
        Access::deliver(model_, discovered(instance, ++address));
    }
    EXPECT_EQ(follower.inserted.size(), instances.size());
    // Duplicate instances at different addresses are separate entries, so all eight deliveries
    // insert, each with one coarse signal.
    EXPECT_EQ(follower.changes, static_cast<int>(instances.size()));
    EXPECT_TRUE(follower.removed.empty());
    EXPECT_TRUE(
        std::is_sorted(model_.devices().begin(), model_.devices().end(), &DeviceStore::precedes));

    // An I-Am of a listed device changes its entry where it stands.
    follower.forget();
    const std::string id = DelverModel::deviceEntryID(discovered(77, 0xC0A80106));
    // Same instance and address, so same id, but maxAPDU 480 instead of 1476, so the entry's
    // fields change while its objects stay.
    Access::deliver(model_, discovered(77, 0xC0A80106, 480));
    EXPECT_TRUE(follower.inserted.empty());
    ASSERT_EQ(follower.updated.size(), 1U);
    EXPECT_EQ(model_.devices()[static_cast<std::size_t>(follower.updated[0].first)].id, id);
    EXPECT_TRUE(follower.updated[0].second.fields);
    EXPECT_FALSE(follower.updated[0].second.objectsReplaced);
}

TEST_F(DeviceUpdatesTest, ANewListKeepsTheEntriesThatStayAndAnnouncesTheOthersAsRuns) {
    Access::setDevices(model_, {listed(5), listed(1, 2), listed(3, 2), listed(2)});
    ListFollower follower(model_);
    // The list was sorted to 1, 2, 3, 5, so row 2 holds instance 3.
    const DeviceEntry* three = &model_.devices()[2];
    DeviceEntry changedTwo = listed(2);
    changedTwo.name = "Boiler";

    // Sorted, the new list is 0, 2, 3, 4, 6. Instances 1 and 5 leave; 0, 4 and 6 join; 2 is
    // updated with its name; 3 is equal to before and is left alone.
    Access::setDevices(model_, {listed(6), changedTwo, listed(0), listed(3, 2), listed(4)});
    EXPECT_EQ(follower.ids, (std::vector<std::string>{listed(0).id, listed(2).id, listed(3).id,
                                                      listed(4).id, listed(6).id}));
    EXPECT_EQ(model_.devices()[1].name, "Boiler");
    // The entry that did not change stays where it was, and nobody is told about it.
    EXPECT_EQ(&model_.devices()[2], three);
    ASSERT_EQ(follower.updated.size(), 1U);
    // Instance 2 sits at row 1 in the new order.
    EXPECT_EQ(follower.updated[0].first, 1);
    EXPECT_TRUE(follower.updated[0].second.fields);
    EXPECT_EQ(follower.removed.size(), 2U);
    EXPECT_EQ(follower.inserted.size(), 3U);
    EXPECT_EQ(follower.changes, 1);

    follower.forget();
    // The same entries in another order change nothing, since the store sorts them.
    Access::setDevices(model_, {listed(0), changedTwo, listed(3, 2), listed(4), listed(6)});
    EXPECT_EQ(follower.changes, 0);
    EXPECT_TRUE(follower.updated.empty());

    // Emptied at once: one run leaves.
    Access::setDevices(model_, {});
    // All five rows leave as one inclusive run.
    EXPECT_EQ(follower.removed, (std::vector<std::pair<int, int>>{{0, 4}}));
    EXPECT_TRUE(model_.devices().empty());
}

TEST_F(DeviceUpdatesTest, StopChangesTheRowsItTouchesInPlaceAndSaysWhichRows) {
    DeviceEntry reading = listed(1, 3);
    reading.status = DeviceEntry::Status::reading(2, 3);
    // Objects 1 and 3 are subscribed; stop must clear only those rows.
    DeviceEntry subscribed = listed(2, 4);
    subscribed.objects[1].cov = true;
    subscribed.objects[3].cov = true;
    DeviceEntry failed = listed(3);
    failed.status = DeviceEntry::Status::failed("No answer");
    Access::setDevices(model_, {reading, subscribed, failed, listed(4, 2)});
    model_.setSelectedDeviceID(subscribed.id);
    Access::setRunning(model_, true);
    const ObjectEntry* firstRow = &model_.devices()[1].objects.front();
    ListFollower follower(model_);
    int selectedChanges = 0;
    // The subscribed device is the selected one, so this count shows stop announces it as changed
    // once.
    QObject::connect(&model_, &DelverModel::selectedDeviceEntryChanged, [&] { ++selectedChanges; });

    model_.stop();

    // Only the entry being read becomes failed with the stopped text. The already failed one keeps
    // its message, and the ready one stays ready.
    EXPECT_EQ(model_.devices()[0].status, DeviceEntry::Status::failed(L10n::State::stopped()));
    EXPECT_EQ(model_.devices()[2].status, DeviceEntry::Status::failed("No answer"));
    EXPECT_EQ(model_.devices()[3].status, DeviceEntry::Status::ready());
    for (const DeviceEntry& device : model_.devices()) {
        for (const ObjectEntry& object : device.objects) {
            EXPECT_FALSE(object.cov) << device.id;
        }
    }
    // Rows changed where they stand: the failure of the one being read, the subscribed objects'
    // rows of the other; the rest untouched and unannounced.
    EXPECT_EQ(&model_.devices()[1].objects.front(), firstRow);
    EXPECT_TRUE(follower.inserted.empty());
    EXPECT_TRUE(follower.removed.empty());
    // Two updates in row order: row 0 with its fields only, and row 1 with object rows 1 and 3
    // only. Rows 2 and 3 have nothing to change and are not named.
    ASSERT_EQ(follower.updated.size(), 2U);
    EXPECT_EQ(follower.updated[0].first, 0);
    DeviceChange failure;
    failure.fields = true;
    EXPECT_EQ(follower.updated[0].second, failure);
    EXPECT_EQ(follower.updated[1].first, 1);
    DeviceChange unsubscribed;
    unsubscribed.addObjectRow(1);
    unsubscribed.addObjectRow(3);
    EXPECT_EQ(follower.updated[1].second, unsubscribed);
    EXPECT_EQ(follower.changes, 1);
    EXPECT_EQ(selectedChanges, 1);
}

}  // namespace
}  // namespace delver
