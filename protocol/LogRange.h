#pragma once

#include <vector>

#include "protocol/Bytes.h"
#include "protocol/LogRecord.h"

namespace delver {

// The records of one ReadRange acknowledgement, in the order received.
struct LogRange {
    std::vector<LogRecord> records;
    // The more-items bit of the result flags: the log holds records past these.
    bool moreItems = false;

    // Throws BACnetDecodingError. Only the result flags and the item data are read; the count
    // the device claims is not trusted, the records are what decodes.
    static LogRange decode(ByteView bytes);

    friend bool operator==(const LogRange&, const LogRange&) = default;
};

}  // namespace delver
