// Text colours of the plotter's labels derived from the palette and derived again whenever the
// palette changes (light and dark), instead of being fixed when the label is made.
#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>
#include <functional>

namespace delver::ui {

// Sets the widget's text colour to `colour` of its parent's palette now and after every palette
// change. The follower is a child of the widget and goes with it.
void followTextColour(QWidget& widget, std::function<QColor(const QPalette&)> colour);

// The dimmed secondary text colour of the theme.
void followSecondaryText(QWidget& widget);

}  // namespace delver::ui
