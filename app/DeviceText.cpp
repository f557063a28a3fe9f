// A device's text as the model keeps it.
#include "app/DeviceText.h"

#include "protocol/OneLineText.h"

namespace delver {

std::string deviceText(std::string_view text) {
    return OneLineText::cut(text, deviceTextCharacters);
}

}  // namespace delver
