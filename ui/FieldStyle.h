// The look of the bars' text fields: a light teal box with a one-pixel border.
#pragma once

#include <QColor>
#include <QString>

class QLineEdit;

namespace delver::ui {

// A style sheet for a QLineEdit: fill teal at 0.08, corner radius 6, padding 3 by 7, and a
// border of `border`.
QString fieldStyle(const QColor& border);
// Gives the field that style, leaving it alone when it has it already.
void setFieldStyle(QLineEdit& field, const QColor& border);

}  // namespace delver::ui
