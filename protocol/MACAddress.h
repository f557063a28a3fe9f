#pragma once

#include <algorithm>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "protocol/Bytes.h"

namespace delver {

// The MAC address of a device on a remote BACnet network, as a DADR or SADR carries it (0 to 255
// octets on the wire). Every request to a routed device copies its address, so the MACs met in
// practice (MS/TP 1 octet, BACnet/IP 6, BACnet/IPv6 18) are kept inline and copying one
// allocates nothing; a longer one goes on the heap. Its octets are read-only: a new MAC is a new
// value.
class MACAddress {
  public:
    using value_type = std::uint8_t;
    using const_iterator = const std::uint8_t*;
    using iterator = const_iterator;

    static constexpr std::size_t inlineCapacity = 18;

    constexpr MACAddress() noexcept = default;
    MACAddress(ByteView octets) : size_(octets.size()) {
        std::uint8_t* out = storage_.octets;
        if (onHeap()) {
            storage_.heap = new std::uint8_t[size_];
            out = storage_.heap;
        }
        std::copy(octets.begin(), octets.end(), out);
    }
    MACAddress(std::initializer_list<std::uint8_t> octets)
        : MACAddress(ByteView(octets.begin(), octets.size())) {}
    MACAddress(const Bytes& octets) : MACAddress(ByteView(octets)) {}

    MACAddress(const MACAddress& other) : size_(other.size_), storage_(other.storage_) {
        if (onHeap()) {
            storage_.heap = new std::uint8_t[size_];
            std::copy(other.begin(), other.end(), storage_.heap);
        }
    }
    MACAddress(MACAddress&& other) noexcept : size_(other.size_), storage_(other.storage_) {
        other.size_ = 0;
    }
    // One assignment for copies and moves: the argument is built first, so a throwing copy
    // leaves this MAC as it was.
    MACAddress& operator=(MACAddress other) noexcept {
        std::swap(size_, other.size_);
        std::swap(storage_, other.storage_);
        return *this;
    }
    constexpr ~MACAddress() {
        if (onHeap())
            delete[] storage_.heap;
    }

    std::size_t size() const noexcept { return size_; }
    bool empty() const noexcept { return size_ == 0; }
    const std::uint8_t* data() const noexcept { return onHeap() ? storage_.heap : storage_.octets; }
    const_iterator begin() const noexcept { return data(); }
    const_iterator end() const noexcept { return data() + size_; }
    std::uint8_t operator[](std::size_t i) const noexcept { return data()[i]; }

    friend bool operator==(const MACAddress& a, const MACAddress& b) noexcept {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }
    // Octet by octet, a shorter MAC before the longer one it begins.
    friend std::strong_ordering operator<=>(const MACAddress& a, const MACAddress& b) noexcept {
        return std::lexicographical_compare_three_way(a.begin(), a.end(), b.begin(), b.end());
    }

  private:
    constexpr bool onHeap() const noexcept { return size_ > inlineCapacity; }

    std::size_t size_ = 0;
    union Storage {
        std::uint8_t octets[inlineCapacity] = {};
        std::uint8_t* heap;
    } storage_;
};

}  // namespace delver
