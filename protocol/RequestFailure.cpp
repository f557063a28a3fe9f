/*
 * Sorts request failures into the groups that callers act on, and gives each case a one-word
 * English name. Every check looks only at the payload of the matching case and returns false for
 * any other case.
 */
#include "protocol/RequestFailure.h"

namespace delver {
namespace {

// The BACnet error class and error codes compared below.
constexpr std::uint32_t errorClassServices = 5;
constexpr std::uint32_t errorCodeServiceRequestDenied = 29;
constexpr std::uint32_t errorCodeUnknownObject = 31;
constexpr std::uint32_t errorCodeUnknownProperty = 32;
constexpr std::uint32_t errorCodeOptionalFunctionalityNotSupported = 45;

}  // namespace

bool RequestFailure::isTooLong() const {
    if (const auto* r = as<Reject>())
        return r->reason == rejectBufferOverflow;
    // An abort counts as too long for either of two reasons. A device that cannot segment gives up
    // on a long answer the same way it does on an overflowing buffer.
    if (const auto* a = as<Abort>()) {
        return a->reason == abortBufferOverflow || a->reason == abortSegmentationNotSupported;
    }
    return false;
}

bool RequestFailure::isServiceUnsupported() const {
    if (const auto* r = as<Reject>())
        return r->reason == rejectUnrecognizedService;
    if (const auto* e = as<Error>()) {
        return e->errorClass == errorClassServices &&
               (e->errorCode == errorCodeServiceRequestDenied ||
                e->errorCode == errorCodeOptionalFunctionalityNotSupported);
    }
    return false;
}

// Only the code is checked, so an unknown-object or unknown-property code in any error class
// matches.
bool RequestFailure::isUnknownObjectOrProperty() const {
    if (const auto* e = as<Error>()) {
        return e->errorCode == errorCodeUnknownObject || e->errorCode == errorCodeUnknownProperty;
    }
    return false;
}

const char* RequestFailure::what() const noexcept {
    switch (kind()) {
        case Kind::error:
            return "error";
        case Kind::reject:
            return "reject";
        case Kind::abort:
            return "abort";
        case Kind::sendFailed:
            return "send failed";
        case Kind::timeout:
            return "timeout";
        case Kind::malformed:
            return "malformed";
        case Kind::notRunning:
            return "not running";
        case Kind::busy:
            return "busy";
    }
    // Reached only if kind() yields a value that none of the cases name. Every kind that the
    // storage can hold has its own case above.
    return "request failed";
}

}  // namespace delver
