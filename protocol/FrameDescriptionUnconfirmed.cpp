#include <string>

#include "protocol/BACnetNames.h"
#include "protocol/FrameDescription.h"

namespace delver {

std::string FrameDescription::unconfirmedText(std::uint8_t service, ByteView) {
    return BACnetNames::unconfirmedServiceName(service);
}

std::string FrameDescription::covText(ByteView) {
    return {};
}

std::string FrameDescription::ackDetail(std::uint8_t, ByteView) {
    return {};
}

}  // namespace delver
