// The listed devices in the device list's order, each found by its id without a scan.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "app/ModelTypes.h"
#include "protocol/ObjectID.h"

namespace delver {

// The device entries, sorted by instance and then by id (`precedes`), as a read-only random-access
// range. An entry's id leads with its instance in decimal (DelverModel::deviceEntryID), so an id
// alone finds its entry by binary search. Entries live at fixed addresses; the order holds
// pointers, so a device that joins in the middle of a long list moves pointers, not entries.
//
// Each entry also keeps, once asked, where each of its objects has its row (the last row when
// the list repeats an object), so read results are applied without a scan of the rows; whoever
// changes which objects an entry holds calls `objectsReplaced`.
//
// The store never signals: the model announces every change. Main thread only, like the model.
class DeviceStore {
  public:
    class const_iterator;

    DeviceStore() = default;
    DeviceStore(const DeviceStore&) = delete;
    DeviceStore& operator=(const DeviceStore&) = delete;

    // The device list's order: by instance, then by id in plain text order.
    static bool precedes(const DeviceEntry& a, const DeviceEntry& b);

    std::size_t size() const { return slots_.size(); }
    bool empty() const { return slots_.empty(); }
    const DeviceEntry& operator[](std::size_t row) const { return entryOf(slots_[row]); }
    const DeviceEntry& front() const { return entryOf(slots_.front()); }
    const DeviceEntry& back() const { return entryOf(slots_.back()); }
    const_iterator begin() const;
    const_iterator end() const;
    // A copy of every entry, in order.
    std::vector<DeviceEntry> entries() const;

    // The row of the entry with this id: O(log n).
    std::optional<std::size_t> rowOf(std::string_view id) const;
    const DeviceEntry* find(std::string_view id) const;
    // Where an entry with these instance and id would go (its row when listed).
    std::size_t insertionRow(std::uint32_t instance, std::string_view id) const;
    // The rows of the entries with this instance: [first, second).
    std::pair<std::size_t, std::size_t> rowsOfInstance(std::uint32_t instance) const;

    // Puts the entry in its place; returns its row. Its id must not be listed yet.
    std::size_t insert(DeviceEntry entry);
    // The entry at `row`, to change in place. Its id and instance must stay.
    DeviceEntry& at(std::size_t row) { return slots_[row]->entry; }
    // Puts `entry` at `row` in place of the entry there, which has the same id.
    void replace(std::size_t row, DeviceEntry entry);
    // Removes the rows [first, last].
    void remove(std::size_t first, std::size_t last);

    // The row of `object` among the objects of the entry at `row`: the last row with it.
    std::optional<std::size_t> objectRow(std::size_t row, ObjectID object) const;
    // The entry at `row` holds other objects now, or the same in another order.
    void objectsReplaced(std::size_t row);

  private:
    struct Slot {
        DeviceEntry entry;
        // Each object with its last row, sorted by object; built when first asked.
        mutable std::vector<std::pair<ObjectID, std::size_t>> objectRows;
        mutable bool indexed = false;
    };

    // Every slot holds an entry; saying so spares the callers' null-dereference warnings.
    static const DeviceEntry& entryOf(const std::unique_ptr<Slot>& slot) {
        if (!slot) {
            __builtin_unreachable();
        }
        return slot->entry;
    }

    std::vector<std::unique_ptr<Slot>> slots_;
};

// A random-access iterator over the entries, in order.
class DeviceStore::const_iterator {
  public:
    using Base = std::vector<std::unique_ptr<Slot>>::const_iterator;
    using iterator_category = std::random_access_iterator_tag;
    using iterator_concept = std::random_access_iterator_tag;
    using value_type = DeviceEntry;
    using difference_type = std::ptrdiff_t;
    using pointer = const DeviceEntry*;
    using reference = const DeviceEntry&;

    const_iterator() = default;
    explicit const_iterator(Base base) : base_(base) {}

    reference operator*() const { return entryOf(*base_); }
    pointer operator->() const { return &entryOf(*base_); }
    reference operator[](difference_type n) const { return entryOf(base_[n]); }
    const_iterator& operator++() {
        ++base_;
        return *this;
    }
    const_iterator operator++(int) { return const_iterator(base_++); }
    const_iterator& operator--() {
        --base_;
        return *this;
    }
    const_iterator operator--(int) { return const_iterator(base_--); }
    const_iterator& operator+=(difference_type n) {
        base_ += n;
        return *this;
    }
    const_iterator& operator-=(difference_type n) {
        base_ -= n;
        return *this;
    }
    friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
    friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
    friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
    friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
        return a.base_ - b.base_;
    }
    friend bool operator==(const const_iterator&, const const_iterator&) = default;
    friend auto operator<=>(const const_iterator& a, const const_iterator& b) {
        return a.base_ <=> b.base_;
    }

  private:
    Base base_;
};

inline DeviceStore::const_iterator DeviceStore::begin() const {
    return const_iterator(slots_.begin());
}

inline DeviceStore::const_iterator DeviceStore::end() const {
    return const_iterator(slots_.end());
}

}  // namespace delver
