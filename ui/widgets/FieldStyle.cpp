// The look of the bars' text fields: a light teal box with a one-pixel border, two with the focus.
#include "ui/widgets/FieldStyle.h"

#include <QLineEdit>
#include <algorithm>

#include "ui/widgets/Theme.h"

namespace delver::ui {

namespace {
QString rgba(const QColor& colour) {
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue())
        .arg(colour.alphaF(), 0, 'f', 3);
}
}  // namespace

QString fieldStyle(const QColor& border, int vertical) {
    // With the focus the border is twice as thick and opaque, and the padding gives up the pixel
    // the border takes, so the field keeps its size and its text stays where it was.
    QColor focusBorder = border;
    focusBorder.setAlphaF(1.0);
    return QStringLiteral(
               "QLineEdit { background: %1; border: 1px solid %2; border-radius: 6px; "
               "padding: %4px 7px; } "
               "QLineEdit:focus { border: 2px solid %3; padding: %5px 6px; }")
        .arg(rgba(Theme::withOpacity(Theme::theme(), 0.08)), rgba(border), rgba(focusBorder))
        .arg(vertical)
        .arg(std::max(0, vertical - 1));
}

int fieldWidthFor(const QLineEdit& field, const QString& text) {
    // The border and padding of the style, and the two pixels QLineEdit keeps inside them.
    constexpr int sides = 2 * (1 + 7 + 2);
    return QFontMetrics(field.font()).horizontalAdvance(text) + sides + 1;
}

void setFieldStyle(QLineEdit& field, const QColor& border, int vertical) {
    const QString style = fieldStyle(border, vertical);
    if (field.styleSheet() != style) {
        field.setStyleSheet(style);
    }
}

}  // namespace delver::ui
