// The look of the bars' text fields: a light teal box with a one-pixel border, two with the focus.
#pragma once

#include <QColor>
#include <QString>

class QLineEdit;

namespace delver::ui {

// A style sheet for a QLineEdit: fill teal at 0.08, corner radius 6, padding `vertical` above and
// below and 7 at the sides, and a border of `border`; with the keyboard focus the border is 2
// pixels of `border` made opaque, within the same size. The bars' fields take 3, the write bar's
// value field 4.
QString fieldStyle(const QColor& border, int vertical = 3);
// The width of a field in that style whose text room holds `text` in the field's font.
int fieldWidthFor(const QLineEdit& field, const QString& text);
// Gives the field that style, leaving it alone when it has it already.
void setFieldStyle(QLineEdit& field, const QColor& border, int vertical = 3);

}  // namespace delver::ui
