// Tab order for widgets made after the window around them.
#pragma once

class QWidget;

namespace delver::ui {

// Moves the Tab stops inside `late` (itself included), in their order, to right after the last
// Tab stop inside `before`, or right after `before` when it holds none. Qt puts a widget made later
// than its window at the end of the window's Tab order; this puts it where it would be had it been
// made in its place.
void placeTabStopsAfter(QWidget& before, QWidget& late);

}  // namespace delver::ui
