// A compact tinted pop-up menu of choices.
#include "ui/ThemedPickerBox.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include "ui/Theme.h"

namespace delver::ui {

ThemedPickerBox::ThemedPickerBox(QWidget* parent) : QComboBox(parent) {
    setFrame(false);
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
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

    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.frame = false;
    // No bezel of the style's own: the label, then a small arrow at the trailing end.
    const int arrowSide = fontMetrics().height() / 2;
    option.rect = rect().adjusted(6, 1, -(arrowSide + 6), -1);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    QStyleOption arrow;
    arrow.initFrom(this);
    arrow.rect = QRect(width() - arrowSide - 5, (height() - arrowSide) / 2, arrowSide, arrowSide);
    painter.drawPrimitive(QStyle::PE_IndicatorArrowDown, arrow);
}

}  // namespace delver::ui
