// A plain mark of the keyboard's place on controls whose style marks it too faintly.
#pragma once

#include <QColor>
#include <QPalette>
#include <functional>

class QWidget;

namespace delver::ui {

// While `widget` has the keyboard focus, a ring of two pixels inside its edge, corner radius 5,
// is drawn over what the widget draws itself, in `colour` of the widget's palette (by default the
// theme's foreground teal). The ring is a child of the widget that takes no clicks and no focus.
void showFocusRing(QWidget& widget, std::function<QColor(const QPalette&)> colour = {});

}  // namespace delver::ui
