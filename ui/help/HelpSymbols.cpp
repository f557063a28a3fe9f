// The program's own icon for a help topic's symbol name.
#include "ui/help/HelpSymbols.h"

#include <array>
#include <utility>

namespace delver::ui {

IconName helpTopicIconName(std::string_view symbol) {
    // Exact, case-sensitive names; two symbols share the lock icon.
    static constexpr std::array<std::pair<std::string_view, IconName>, 10> nearest{{
        {"play.circle", IconName::play},
        {"list.bullet.indent", IconName::list},
        {"pencil", IconName::doc},
        {"chart.xyaxis.line", IconName::chart},
        {"key", IconName::lock},
        {"point.3.connected.trianglepath.dotted", IconName::network},
        {"text.alignleft", IconName::log},
        {"wrench.and.screwdriver", IconName::sliders},
        {"lock.shield", IconName::lock},
        {"keyboard", IconName::ellipsisCircle},
    }};
    // A linear scan over the ten pairs, returning the first match.
    for (const auto& [name, icon] : nearest) {
        if (name == symbol) {
            return icon;
        }
    }
    // Any unknown name, the empty one included, gets the question mark.
    return IconName::questionmark;
}

}  // namespace delver::ui
