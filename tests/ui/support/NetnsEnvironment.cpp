// The offscreen QApplication of a namespace suite, made once the namespace guard has let it run.
#include "tests/ui/support/UiTestSupport.h"

namespace {
[[maybe_unused]] const testing::Environment* const environment =
    testing::AddGlobalTestEnvironment(new delver::uitest::UiTestEnvironment);
}  // namespace
