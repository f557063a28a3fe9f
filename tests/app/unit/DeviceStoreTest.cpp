// The device store: the list's order, finding an entry by its id, and the rows of its objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/DeviceStore.h"

namespace delver {
namespace {

const ObjectType analogInput{0};
const ObjectType binaryValue{5};

// Builds an entry whose id is the instance, "@" and the address, the form the store orders and
// looks up by. Object rows carry only their ids, in the given order with any repeats kept, which
// is what the objectRow checks below rely on.
DeviceEntry entry(std::uint32_t instance, const std::string& address,
                  std::vector<ObjectID> objects = {}) {
    DeviceEntry device;
    device.device.instance = instance;
    device.id = std::to_string(instance) + "@" + address;
    for (ObjectID object : objects) {
        ObjectEntry row;
        row.id = object;
        device.objects.push_back(row);
    }
    return device;
}

// Walks the store through its own iteration, so the list comes back in the store's order rather
// than in the order of insertion.
std::vector<std::string> idsOf(const DeviceStore& store) {
    std::vector<std::string> ids;
    for (const DeviceEntry& device : store) {
        ids.push_back(device.id);
    }
    return ids;
}

TEST(DeviceOrder, ByInstanceThenByIdText) {
    std::vector<DeviceEntry> devices{entry(20, "10.0.0.9"), entry(5, "10.0.0.3:47809"),
                                     entry(5, "10.0.0.10"), entry(100, "10.0.0.1"),
                                     entry(5, "10.0.0.3")};
    std::stable_sort(devices.begin(), devices.end(), DeviceStore::precedes);
    std::vector<std::string> ids;
    for (const DeviceEntry& device : devices) {
        ids.push_back(device.id);
    }
    // Instance 100 after 20 (numbers, not text), equal instances by their address texts.
    EXPECT_EQ(ids, (std::vector<std::string>{"5@10.0.0.10", "5@10.0.0.3", "5@10.0.0.3:47809",
                                             "20@10.0.0.9", "100@10.0.0.1"}));
    // An entry must never precede itself, which any standard sort requires of its comparator.
    EXPECT_FALSE(DeviceStore::precedes(devices[0], devices[0]));
}

TEST(DeviceStore, KeepsTheOrderOfInstanceThenIdWhateverTheOrderOfArrival) {
    DeviceStore store;
    // Instance 9 sorts before 10 by number though "10" < "9" as text; equal instances by id.
    const std::vector<DeviceEntry> arrivals{entry(10, "10.0.0.2"), entry(9, "10.0.0.9"),
                                            entry(10, "10.0.0.1"), entry(4194303, "10.0.0.3"),
                                            entry(0, "10.0.0.4")};
    std::vector<std::size_t> rows;
    for (const DeviceEntry& device : arrivals) {
        rows.push_back(store.insert(device));
    }
    EXPECT_EQ(rows, (std::vector<std::size_t>{0, 0, 1, 3, 0}));
    EXPECT_EQ(idsOf(store), (std::vector<std::string>{"0@10.0.0.4", "9@10.0.0.9", "10@10.0.0.1",
                                                      "10@10.0.0.2", "4194303@10.0.0.3"}));
    EXPECT_TRUE(std::is_sorted(store.begin(), store.end(), &DeviceStore::precedes));
    EXPECT_EQ(store.front().id, "0@10.0.0.4");
    EXPECT_EQ(store.back().id, "4194303@10.0.0.3");
    // The subtraction compiles only because the store's iterators support it, and it gives the
    // entry count.
    EXPECT_EQ(store.end() - store.begin(), 5);
}

TEST(DeviceStore, FindsAnEntryByItsIdAndNothingForAnyOtherText) {
    DeviceStore store;
    // Two ids per instance, the bare address and the address with a port, so the sorted rows are
    // 1, 1, 3, 3, 5, 5.
    for (std::uint32_t instance : {5U, 1U, 3U}) {
        store.insert(entry(instance, "192.168.1.20"));
        store.insert(entry(instance, "192.168.1.20:47809"));
    }
    for (std::size_t row = 0; row < store.size(); ++row) {
        // rowOf and find must agree with indexing, and find returns a pointer into the store
        // itself, not a copy.
        EXPECT_EQ(store.rowOf(store[row].id), row) << store[row].id;
        EXPECT_EQ(store.find(store[row].id), &store[row]);
    }
    // Near misses: another instance, another address, a prefix of the address, a missing or extra
    // part, and the empty text. Only the whole id text matches.
    for (const char* unlisted : {"2@192.168.1.20", "3@192.168.1.21", "3@192.168.1.2", "3",
                                 "@192.168.1.20", "x3@192.168.1.20", "", "3@"}) {
        EXPECT_FALSE(store.rowOf(unlisted).has_value()) << unlisted;
        EXPECT_EQ(store.find(unlisted), nullptr) << unlisted;
    }
    // A half-open range: instance 3 holds rows 2 and 3, giving {2, 4}. The absent instance 4 gives
    // the empty range {4, 4}, at the row where it would go between the 3s and the 5s.
    EXPECT_EQ(store.rowsOfInstance(3), (std::pair<std::size_t, std::size_t>{2, 4}));
    EXPECT_EQ(store.rowsOfInstance(4), (std::pair<std::size_t, std::size_t>{4, 4}));
}

TEST(DeviceStore, EntriesStayAtTheirAddressesWhileOthersJoinAndLeave) {
    DeviceStore store;
    store.insert(entry(20, "a"));
    // The pointer is taken before nineteen inserts on both sides of instance 20. The later
    // equality checks show that the store never moves an entry when others join or leave.
    const DeviceEntry* kept = store.find("20@a");
    for (std::uint32_t instance = 0; instance < 40; instance += 2) {
        if (instance != 20) {
            store.insert(entry(instance, "a"));
        }
    }
    EXPECT_EQ(store.find("20@a"), kept);
    // The range is inclusive: rows 0 to 4 hold instances 0, 2, 4, 6 and 8, so 20 entries drop to
    // 15 and 10 comes first.
    store.remove(0, 4);
    EXPECT_EQ(store.find("20@a"), kept);
    EXPECT_EQ(store.front().id, "10@a");
    EXPECT_EQ(store.size(), 15U);
}

TEST(DeviceStore, AnObjectsRowIsItsLastRowAndFollowsAReplacement) {
    DeviceStore store;
    const ObjectID device{ObjectType(8), 7};
    const ObjectID input{analogInput, 1};
    const ObjectID value{binaryValue, 1};
    // The input object appears twice, at rows 1 and 3.
    store.insert(entry(7, "a", {device, input, value, input}));
    EXPECT_EQ(store.objectRow(0, device), 0U);
    // objectRow gives the last row holding the id, here 3 rather than 1.
    EXPECT_EQ(store.objectRow(0, input), 3U);
    EXPECT_EQ(store.objectRow(0, value), 2U);
    EXPECT_FALSE(store.objectRow(0, ObjectID(analogInput, 2)).has_value());

    // Editing the objects through at() bypasses the store's bookkeeping. objectsReplaced(0) must
    // follow, after which the remaining input is found at row 1.
    store.at(0).objects.erase(store.at(0).objects.begin() + 3);
    store.objectsReplaced(0);
    EXPECT_EQ(store.objectRow(0, input), 1U);
    // replace swaps the whole entry with its object rows, so the old input is no longer found.
    store.replace(0, entry(7, "a", {value}));
    EXPECT_EQ(store.objectRow(0, value), 0U);
    EXPECT_FALSE(store.objectRow(0, input).has_value());
}

}  // namespace
}  // namespace delver
