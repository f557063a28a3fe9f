#include "engine/BuiltInPropertyLists.h"

#include <array>

namespace delver::BuiltInPropertyLists {

namespace {

constexpr std::array<PropertyID, 18> deviceList{
    PropertyID(75),   // object-identifier
    PropertyID(77),   // object-name
    PropertyID(79),   // object-type
    PropertyID(112),  // system-status
    PropertyID(121),  // vendor-name
    PropertyID(120),  // vendor-identifier
    PropertyID(70),   // model-name
    PropertyID(44),   // firmware-revision
    PropertyID(12),   // application-software-version
    PropertyID(58),   // location
    PropertyID(28),   // description
    PropertyID(98),   // protocol-version
    PropertyID(139),  // protocol-revision
    PropertyID(62),   // max-apdu-length-accepted
    PropertyID(107),  // segmentation-supported
    PropertyID(11),   // apdu-timeout
    PropertyID(73),   // number-of-apdu-retries
    PropertyID(155),  // database-revision
};

constexpr std::array<PropertyID, 27> generalList{
    PropertyID(75),   // object-identifier
    PropertyID(77),   // object-name
    PropertyID(79),   // object-type
    PropertyID(85),   // present-value
    PropertyID(28),   // description
    PropertyID(31),   // device-type
    PropertyID(111),  // status-flags
    PropertyID(36),   // event-state
    PropertyID(103),  // reliability
    PropertyID(81),   // out-of-service
    PropertyID(117),  // units
    PropertyID(69),   // min-pres-value
    PropertyID(65),   // max-pres-value
    PropertyID(106),  // resolution
    PropertyID(22),   // cov-increment
    PropertyID(87),   // priority-array
    PropertyID(104),  // relinquish-default
    PropertyID(84),   // polarity
    PropertyID(46),   // inactive-text
    PropertyID(4),    // active-text
    PropertyID(74),   // number-of-states
    PropertyID(110),  // state-text
    PropertyID(45),   // high-limit
    PropertyID(59),   // low-limit
    PropertyID(25),   // deadband
    PropertyID(17),   // notification-class
    PropertyID(113),  // time-delay
};

}  // namespace

std::span<const PropertyID> forType(ObjectType type) {
    if (type == ObjectType::device) {
        return deviceList;
    }
    return generalList;
}

}  // namespace delver::BuiltInPropertyLists
