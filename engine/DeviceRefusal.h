#pragma once

#include "protocol/RequestFailure.h"

namespace delver {

// A failure the device itself answered to one request (error, reject, abort), or an answer that
// did not make sense (malformed): it concerns what was asked, so the reader can go on another
// way. Everything else (timeout, not running, busy, send failed) concerns the way to the device.
inline bool isDeviceRefusal(const RequestFailure& failure) {
    switch (failure.kind()) {
        case RequestFailure::Kind::error:
        case RequestFailure::Kind::reject:
        case RequestFailure::Kind::abort:
        case RequestFailure::Kind::malformed:
            return true;
        case RequestFailure::Kind::sendFailed:
        case RequestFailure::Kind::timeout:
        case RequestFailure::Kind::notRunning:
        case RequestFailure::Kind::busy:
            return false;
    }
    return false;
}

}  // namespace delver
