// Where a datagram carries a device-management password, so that its bytes can be hidden.
#pragma once

#include <cstddef>
#include <vector>

#include "protocol/Bytes.h"

namespace delver {

// A run of bytes of a datagram: [offset, offset + length).
struct ByteRange {
    std::size_t offset = 0;
    std::size_t length = 0;

    bool contains(std::size_t index) const { return index >= offset && index - offset < length; }
    friend bool operator==(const ByteRange&, const ByteRange&) = default;
};

// The bytes of every password's content (character set and characters) in a
// DeviceCommunicationControl or ReinitializeDevice request carried by a BACnet/IP datagram; the
// tag before them stays visible, so a reader sees that a password went along and how long it
// was. When such a request cannot be taken apart precisely (segmented, or its service data
// breaks off), everything from the first byte that may belong to a password to the end of the
// request is given instead. Nothing for any other datagram, including one that does not decode.
std::vector<ByteRange> passwordByteRanges(ByteView datagram);

// Whether any of the ranges holds the byte at `index`.
bool isInside(const std::vector<ByteRange>& ranges, std::size_t index);

}  // namespace delver
