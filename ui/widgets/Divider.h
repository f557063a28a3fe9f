// The thin horizontal line between the parts of a pane or bar.
#pragma once

class QFrame;
class QWidget;

namespace delver::ui {

// A plain 1-pixel line in the palette's mid colour, as wide as its layout makes it.
QFrame* divider(QWidget* parent);

}  // namespace delver::ui
