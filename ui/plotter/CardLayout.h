// The geometry and paging rules of the plotter's card grid and stacked rows, free of widgets.
#pragma once

#include <QRect>
#include <optional>
#include <string>
#include <vector>

namespace delver::ui {

// The card grid: adaptive columns at least 230 and at most 460 wide, 10 apart, inside a margin
// of 10 on every edge; cards are 168 high with 10 between rows.
struct CardGrid {
    static constexpr int minimumWidth = 230;
    static constexpr int maximumWidth = 460;
    static constexpr int spacing = 10;
    static constexpr int margin = 10;
    static constexpr int cardHeight = 168;

    int columns = 1;
    int cardWidth = minimumWidth;

    friend bool operator==(const CardGrid&, const CardGrid&) = default;
};

// As many columns as fit at the minimum width (at least one), sharing the width equally, but no
// wider than the maximum (the grid is then centred).
CardGrid cardGridFor(int paneWidth);

// The stacked rows: each visible series a row of max(height / n, 96); the stack scrolls only
// when the rows do not fit (n × row height > height + 1). n is at least 1.
struct StackedRows {
    static constexpr int minimumRowHeight = 96;
    int rowHeight = minimumRowHeight;
    bool scrolls = false;

    friend bool operator==(const StackedRows&, const StackedRows&) = default;
};
StackedRows stackedRowsFor(int height, int visibleCount);

// The name after stepping `delta` (-1 or +1) from `expanded` through `names`, wrapping round;
// nothing when no card is enlarged or the name is not among `names`.
std::optional<std::string> steppedCard(const std::vector<std::string>& names,
                                       const std::optional<std::string>& expanded, int delta);

// `expanded` while it is among `names`, else nothing.
std::optional<std::string> keptCard(const std::vector<std::string>& names,
                                    const std::optional<std::string>& expanded);

// The enlarged card's rectangle `progress` of the way from its grid slot (0) to its enlarged
// place (1), edge by edge; a spring may carry it a little past either end. Never empty.
QRect cardFlightRect(const QRect& slot, const QRect& enlarged, double progress);

// The backdrop's black at that progress: 0.18 when open, nothing when closed, never beyond.
inline constexpr double backdropDimming = 0.18;
double backdropOpacity(double progress);

}  // namespace delver::ui
