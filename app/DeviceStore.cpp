// The listed devices in the device list's order, each found by its id without a scan.
#include "app/DeviceStore.h"

#include <algorithm>
#include <charconv>

namespace delver {

namespace {

// The instance an entry id leads with, before its at sign.
std::optional<std::uint32_t> instanceOf(std::string_view id) {
    // For "1234@…" this gives 1234; an id with no at sign, one that starts with it, non-digits
    // before it as in "12a@", or a number past the uint32 range gives nullopt.
    const std::size_t at = id.find('@');
    if (at == std::string_view::npos || at == 0) {
        return std::nullopt;
    }
    std::uint32_t instance = 0;
    const auto [end, error] = std::from_chars(id.data(), id.data() + at, instance);
    if (error != std::errc() || end != id.data() + at) {
        return std::nullopt;
    }
    return instance;
}

// Instance first, then the whole id as text: (4, "4@z") precedes (5, "5@a"), and of two ids with
// instance 5, "5@a" precedes "5@b".
bool keyPrecedes(std::uint32_t instanceA, std::string_view idA, std::uint32_t instanceB,
                 std::string_view idB) {
    return instanceA != instanceB ? instanceA < instanceB : idA < idB;
}

}  // namespace

bool DeviceStore::precedes(const DeviceEntry& a, const DeviceEntry& b) {
    return keyPrecedes(a.device.instance, a.id, b.device.instance, b.id);
}

std::vector<DeviceEntry> DeviceStore::entries() const {
    return std::vector<DeviceEntry>(begin(), end());
}

// lower_bound gives the first row whose key does not precede this one: the row of an equal id when
// it is listed, otherwise the row that keeps the order after an insertion there.
std::size_t DeviceStore::insertionRow(std::uint32_t instance, std::string_view id) const {
    const auto place = std::lower_bound(
        slots_.begin(), slots_.end(), std::pair{instance, id},
        [](const std::unique_ptr<Slot>& slot, const auto& key) {
            return keyPrecedes(slot->entry.device.instance, slot->entry.id, key.first, key.second);
        });
    return static_cast<std::size_t>(place - slots_.begin());
}

// An id whose lead cannot be read as an instance is not searched for; otherwise the row from
// `insertionRow` counts only when the id there is exactly this one.
std::optional<std::size_t> DeviceStore::rowOf(std::string_view id) const {
    const auto instance = instanceOf(id);
    if (!instance) {
        return std::nullopt;
    }
    const std::size_t row = insertionRow(*instance, id);
    if (row < slots_.size() && slots_[row]->entry.id == id) {
        return row;
    }
    return std::nullopt;
}

// Slots are held by pointer, so inserting or removing other rows moves only pointers and this
// pointer keeps pointing at the same entry.
const DeviceEntry* DeviceStore::find(std::string_view id) const {
    const auto row = rowOf(id);
    return row ? &slots_[*row]->entry : nullptr;
}

// Binary search finds the first row of the instance, then a walk covers its rows: rows with
// instances 3, 5, 5, 7 give {1, 3} for 5 and {3, 3}, an empty range, for 6.
std::pair<std::size_t, std::size_t> DeviceStore::rowsOfInstance(std::uint32_t instance) const {
    const auto byInstance = [](const std::unique_ptr<Slot>& slot, std::uint32_t wanted) {
        return slot->entry.device.instance < wanted;
    };
    const auto first = std::lower_bound(slots_.begin(), slots_.end(), instance, byInstance);
    auto last = first;
    while (last != slots_.end() && (*last)->entry.device.instance == instance) {
        ++last;
    }
    return {static_cast<std::size_t>(first - slots_.begin()),
            static_cast<std::size_t>(last - slots_.begin())};
}

std::size_t DeviceStore::insert(DeviceEntry entry) {
    const std::size_t row = insertionRow(entry.device.instance, entry.id);
    auto slot = std::make_unique<Slot>();
    slot->entry = std::move(entry);
    slots_.insert(slots_.begin() + static_cast<std::ptrdiff_t>(row), std::move(slot));
    return row;
}

// The new entry's objects may differ, so the object index is dropped and rebuilt on the next
// `objectRow`.
void DeviceStore::replace(std::size_t row, DeviceEntry entry) {
    Slot& slot = *slots_[row];
    slot.entry = std::move(entry);
    slot.objectRows.clear();
    slot.indexed = false;
}

// `last` is inclusive, hence the +1: remove(2, 2) takes out one row.
void DeviceStore::remove(std::size_t first, std::size_t last) {
    slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(first),
                 slots_.begin() + static_cast<std::ptrdiff_t>(last + 1));
}

// The index is built on first ask through the mutable fields. With objects X, Y, X in rows 0, 1, 2
// and X ordered before Y, it sorts to (X,0), (X,2), (Y,1); upper_bound for X stops at (Y,1), and
// the step back gives row 2.
std::optional<std::size_t> DeviceStore::objectRow(std::size_t row, ObjectID object) const {
    const Slot& slot = *slots_[row];
    if (!slot.indexed) {
        const std::vector<ObjectEntry>& objects = slot.entry.objects;
        slot.objectRows.clear();
        slot.objectRows.reserve(objects.size());
        for (std::size_t i = 0; i < objects.size(); ++i) {
            slot.objectRows.emplace_back(objects[i].id, i);
        }
        // Stable, so the last of repeated objects stays last among its equals.
        std::stable_sort(slot.objectRows.begin(), slot.objectRows.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        slot.indexed = true;
    }
    const auto after =
        std::upper_bound(slot.objectRows.begin(), slot.objectRows.end(), object,
                         [](ObjectID wanted, const auto& entry) { return wanted < entry.first; });
    if (after == slot.objectRows.begin() || std::prev(after)->first != object) {
        return std::nullopt;
    }
    return std::prev(after)->second;
}

void DeviceStore::objectsReplaced(std::size_t row) {
    Slot& slot = *slots_[row];
    slot.objectRows.clear();
    // Unlike `replace`, this gives the index's memory back as well as emptying it.
    slot.objectRows.shrink_to_fit();
    slot.indexed = false;
}

}  // namespace delver
