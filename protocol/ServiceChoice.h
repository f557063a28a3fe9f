/*
 * Maps the BACnet services this program uses to their service-choice bytes and back. A byte that
 * no enumerator names maps back to nothing, so the caller can tell an unnamed service apart from a
 * named one.
 */
#pragma once

#include <cstdint>
#include <optional>

namespace delver {

// The confirmed services this program uses, by their service choice.
enum class ConfirmedService : std::uint8_t {
    confirmedCOVNotification = 1,
    subscribeCOV = 5,
    readProperty = 12,
    readPropertyMultiple = 14,
    writeProperty = 15,
    deviceCommunicationControl = 17,
    reinitializeDevice = 20,
    readRange = 26,
    getEventInformation = 29,
};

// The unconfirmed services this program names, by their service choice.
enum class UnconfirmedService : std::uint8_t {
    iAm = 0,
    iHave = 1,
    covNotification = 2,
    whoHas = 7,
    whoIs = 8,
};

// The byte that goes on the wire for this service.
constexpr std::uint8_t rawValue(ConfirmedService service) {
    return static_cast<std::uint8_t>(service);
}
constexpr std::uint8_t rawValue(UnconfirmedService service) {
    return static_cast<std::uint8_t>(service);
}

// The named service of a choice; nothing for a choice without a name.
constexpr std::optional<ConfirmedService> confirmedServiceFromRaw(std::uint8_t raw) {
    // With a fixed underlying type, casting any byte to the enum is well defined, and the switch
    // then sorts the named values from the rest. For example, 12 gives readProperty, while 13
    // matches no case and gives nothing.
    switch (static_cast<ConfirmedService>(raw)) {
        case ConfirmedService::confirmedCOVNotification:
        case ConfirmedService::subscribeCOV:
        case ConfirmedService::readProperty:
        case ConfirmedService::readPropertyMultiple:
        case ConfirmedService::writeProperty:
        case ConfirmedService::deviceCommunicationControl:
        case ConfirmedService::reinitializeDevice:
        case ConfirmedService::readRange:
        case ConfirmedService::getEventInformation:
            return static_cast<ConfirmedService>(raw);
    }
    return std::nullopt;
}

// The same check for unconfirmed services: 8 gives whoIs, while 3 gives nothing.
constexpr std::optional<UnconfirmedService> unconfirmedServiceFromRaw(std::uint8_t raw) {
    switch (static_cast<UnconfirmedService>(raw)) {
        case UnconfirmedService::iAm:
        case UnconfirmedService::iHave:
        case UnconfirmedService::covNotification:
        case UnconfirmedService::whoHas:
        case UnconfirmedService::whoIs:
            return static_cast<UnconfirmedService>(raw);
    }
    return std::nullopt;
}

}  // namespace delver
