// The program's own icon for a help topic's symbol name.
#pragma once

#include <string_view>

#include "ui/widgets/Icons.h"

namespace delver::ui {

// The nearest of the program's icons to the symbol a help topic names ("play.circle" → play);
// the question mark for a name it does not know.
IconName helpTopicIconName(std::string_view symbol);

}  // namespace delver::ui
