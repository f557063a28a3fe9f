// A device's text as the model keeps it.
#include "app/DeviceText.h"

#include "protocol/OneLineText.h"
#include "protocol/ValueFormatter.h"

namespace delver {

std::string deviceText(std::string_view text) {
    return OneLineText::cutToBytes(text, deviceTextBytes);
}

std::string deviceText(const std::vector<BACnetValue>& values, PropertyID property,
                       ObjectType objectType) {
    return ValueFormatter::listText(values, property, objectType, deviceTextBytes);
}

}  // namespace delver
