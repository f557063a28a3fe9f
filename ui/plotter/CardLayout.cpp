// The geometry and paging rules of the plotter's card grid and stacked rows, free of widgets.
#include "ui/plotter/CardLayout.h"

#include <algorithm>
#include <cmath>

namespace delver::ui {

// The columns and width always satisfy columns × width + (columns − 1) × spacing ≤ the room left
// inside the margins, unless a single column is already narrower than the minimum.
CardGrid cardGridFor(int paneWidth) {
    const int available = std::max(0, paneWidth - 2 * CardGrid::margin);
    // The most columns n with n × 230 + (n − 1) × 10 ≤ available; for a pane of 500, available is
    // 480, (480 + 10) / 240 = 2 columns.
    const int columns =
        std::max(1, (available + CardGrid::spacing) / (CardGrid::minimumWidth + CardGrid::spacing));
    // Those 2 columns share (480 − 10) / 2 = 235; a pane narrower than one minimum card still gets
    // width 230.
    const int shared = (available - (columns - 1) * CardGrid::spacing) / columns;
    return CardGrid{columns, std::clamp(shared, CardGrid::minimumWidth, CardGrid::maximumWidth)};
}

StackedRows stackedRowsFor(int height, int visibleCount) {
    const int n = std::max(1, visibleCount);
    // With height 300 and 4 series, 75 is raised to 96; 4 × 96 = 384 exceeds 301, so the stack
    // scrolls.
    const int rowHeight = std::max(height / n, StackedRows::minimumRowHeight);
    return StackedRows{rowHeight, n * rowHeight > height + 1};
}

std::optional<std::string> steppedCard(const std::vector<std::string>& names,
                                       const std::optional<std::string>& expanded, int delta) {
    if (!expanded) {
        return std::nullopt;
    }
    const auto found = std::find(names.begin(), names.end(), *expanded);
    if (found == names.end()) {
        return std::nullopt;
    }
    const auto n = static_cast<long>(names.size());
    // Adding n after delta % n keeps the sum non-negative, since % may be negative; from index 0
    // with delta −1 and 3 names, (0 − 1 + 3) % 3 = 2, the last name.
    const long index = ((found - names.begin()) + delta % n + n) % n;
    return names[static_cast<std::size_t>(index)];
}

std::optional<std::string> keptCard(const std::vector<std::string>& names,
                                    const std::optional<std::string>& expanded) {
    if (expanded && std::find(names.begin(), names.end(), *expanded) != names.end()) {
        return expanded;
    }
    return std::nullopt;
}

QRect cardFlightRect(const QRect& slot, const QRect& enlarged, double progress) {
    const auto between = [progress](int from, int to) {
        return static_cast<int>(std::lround(from + (to - from) * progress));
    };
    const int left = between(slot.left(), enlarged.left());
    const int top = between(slot.top(), enlarged.top());
    // Edges one past the rectangle, so that adjoining rectangles stay adjoining.
    const int right = between(slot.left() + slot.width(), enlarged.left() + enlarged.width());
    const int bottom = between(slot.top() + slot.height(), enlarged.top() + enlarged.height());
    // The width and height are at least 1, even when an overshooting progress crosses the edges.
    return QRect(left, top, std::max(1, right - left), std::max(1, bottom - top));
}

double backdropOpacity(double progress) {
    // Clamping keeps a spring's overshoot from dimming past 0.18 or below 0.
    return backdropDimming * std::clamp(progress, 0.0, 1.0);
}

}  // namespace delver::ui
