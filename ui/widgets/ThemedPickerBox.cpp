// A compact tinted pop-up menu of choices.
#include "ui/widgets/ThemedPickerBox.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>
#include <algorithm>
#include <cmath>

#include "ui/widgets/Theme.h"

namespace delver::ui {

namespace {
constexpr int leading = 6;
constexpr int arrowGap = 6;
constexpr int trailing = 6;
constexpr int padY = 3;
}  // namespace

ThemedPickerBox::ThemedPickerBox(QWidget* parent) : QComboBox(parent) {
    setFrame(false);
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

int ThemedPickerBox::arrowSide() const {
    return std::max(5, fontMetrics().height() / 2);
}

QSize ThemedPickerBox::sizeHint() const {
    // Drawn by this box itself, not by the style: the style's own measure leaves room for a
    // bezel and arrow that are not drawn, and not for the ones that are.
    // Glyphs take fractions of a pixel: the whole pixels above the exact advance, or the text
    // drawn in a box of the rounded width is cut with an ellipsis.
    const QFontMetricsF metrics(font());
    double widest = metrics.horizontalAdvance(QStringLiteral("0"));
    for (int index = 0; index < count(); ++index) {
        widest = std::max(widest, metrics.horizontalAdvance(itemText(index)));
    }
    return {leading + static_cast<int>(std::ceil(widest)) + 1 + arrowGap + arrowSide() + trailing,
            fontMetrics().height() + 2 * padY + 2};
}

QRect ThemedPickerBox::labelRect() const {
    return {leading, 0, std::max(0, width() - leading - arrowGap - arrowSide() - trailing),
            height()};
}

void ThemedPickerBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, 6.0, 6.0);
    painter.fillPath(shape, Theme::withOpacity(Theme::theme(), isEnabled() ? 0.14 : 0.06));
    painter.setPen(QPen(Theme::withOpacity(Theme::theme(), isEnabled() ? 0.35 : 0.15), 1.0));
    painter.drawPath(shape);
    if (hasFocus()) {
        // The keyboard's place, as on the fields: a border of two opaque pixels in the same size.
        QPainterPath ring;
        ring.addRoundedRect(QRectF(rect()).adjusted(1.0, 1.0, -1.0, -1.0), 5.0, 5.0);
        painter.setPen(QPen(Theme::themeForeground(palette()), 2.0));
        painter.drawPath(ring);
    }

    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    const int side = arrowSide();
    const QRect textRect = labelRect();
    painter.setPen(palette().color(group, QPalette::ButtonText));
    painter.setFont(font());
    // Only a box squeezed below its size cuts the choice, and then with an ellipsis.
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(currentText(), Qt::ElideRight, textRect.width()));
    QStyleOption arrow;
    arrow.initFrom(this);
    arrow.rect = QRect(width() - trailing - side, (height() - side) / 2, side, side);
    style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, &painter, this);
}

void ThemedPickerBox::changeEvent(QEvent* event) {
    QComboBox::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        updateGeometry();
    }
}

}  // namespace delver::ui
