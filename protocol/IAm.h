#pragma once

#include <cstdint>

#include "protocol/Bytes.h"
#include "protocol/ObjectID.h"

namespace delver {

// The contents of an I-Am.
struct IAm {
    ObjectID device;                 // always of type device
    std::uint32_t maxAPDU = 0;       // the largest APDU the device accepts, in bytes
    std::uint32_t segmentation = 0;  // 0 both, 1 transmit, 2 receive, 3 none
    std::uint32_t vendorID = 0;

    // Application object identifier, unsigned, enumerated, unsigned.
    Bytes encode() const;
    // Throws BACnetDecodingError. Values after the first four are ignored; max APDU and vendor
    // keep the low 32 bits of wider numbers.
    static IAm decode(ByteView bytes);

    friend bool operator==(const IAm&, const IAm&) = default;
};

}  // namespace delver
