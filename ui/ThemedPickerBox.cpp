// A compact tinted pop-up menu of choices.
#include "ui/ThemedPickerBox.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>
#include <QStylePainter>
#include <algorithm>

#include "ui/Theme.h"

namespace delver::ui {

namespace {

// The box's padding: 6 before the text, then the text, a gap, the arrow and 5 after it.
constexpr int leadingPadding = 6;
constexpr int arrowGap = 6;
constexpr int trailingPadding = 5;

}  // namespace

ThemedPickerBox::ThemedPickerBox(QWidget* parent) : QComboBox(parent) {
    setFrame(false);
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
}

int ThemedPickerBox::arrowSide() const {
    return fontMetrics().height() / 2;
}

QSize ThemedPickerBox::sizeHint() const {
    int widest = 0;
    for (int index = 0; index < count(); ++index) {
        widest = std::max(widest, fontMetrics().horizontalAdvance(itemText(index)));
    }
    const int width = leadingPadding + widest + arrowGap + arrowSide() + trailingPadding;
    return {width, std::max(QComboBox::sizeHint().height(), fontMetrics().height() + 4)};
}

QSize ThemedPickerBox::minimumSizeHint() const {
    return sizeHint();
}

QRect ThemedPickerBox::labelRect() const {
    return rect().adjusted(leadingPadding, 1, -(arrowGap + arrowSide() + trailingPadding), -1);
}

void ThemedPickerBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, 6.0, 6.0);
    painter.fillPath(shape, Theme::withOpacity(Theme::theme(), isEnabled() ? 0.14 : 0.06));
    painter.setPen(QPen(Theme::withOpacity(Theme::theme(), isEnabled() ? 0.35 : 0.15), 1.0));
    painter.drawPath(shape);

    // No bezel of the style's own: the label, then a small arrow at the trailing end. The text
    // is drawn here rather than by the style, which would keep room for an arrow of its own.
    const QRect label = labelRect();
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.setFont(font());
    painter.drawText(label, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                     fontMetrics().elidedText(currentText(), Qt::ElideRight, label.width()));
    QStyleOption arrow;
    arrow.initFrom(this);
    const int side = arrowSide();
    arrow.rect = QRect(width() - side - trailingPadding, (height() - side) / 2, side, side);
    painter.drawPrimitive(QStyle::PE_IndicatorArrowDown, arrow);
}

}  // namespace delver::ui
