// The tinted button of the bars and panes; checkable, it is the tinted toggle.
#include "ui/widgets/ThemedButton.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include "ui/widgets/Icons.h"
#include "ui/widgets/ShortcutNames.h"
#include "ui/widgets/TextStyles.h"
#include "ui/widgets/Theme.h"

namespace delver::ui {

namespace {
// Padding applies on both sides: with no icon and a label 60 pixels wide, the width hint is 60 + 2
// × 8 = 76.
constexpr int padX = 8;
constexpr int padY = 3;
constexpr int iconGap = 4;
constexpr double radius = 6.0;
}  // namespace

// Tab focus only, so a click never leaves a focus ring on the button.
ThemedButton::ThemedButton(QWidget* parent) : QToolButton(parent) {
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setAutoRaise(true);
    setCursor(Qt::ArrowCursor);
    setFocusPolicy(Qt::TabFocus);
}

// Pressed wins over checked: a checked toggle held down fills at 0.28, a little lighter than its
// resting 0.30.
double ThemedButton::fillOpacity() const {
    if (isDown()) {
        return 0.28;
    }
    return isChecked() ? 0.30 : 0.14;
}

// The icon is a square as tall as a line of the font. With a line height of 16, an icon and a
// label 40 wide, this gives (16 + 4 + 40) + 16 = 76 by 16 + 6 + 2 = 24.
QSize ThemedButton::sizeHint() const {
    const QFontMetrics metrics(font());
    const bool hasIcon = !icon().isNull() && toolButtonStyle() != Qt::ToolButtonTextOnly;
    const bool hasText = !text().isEmpty() && toolButtonStyle() != Qt::ToolButtonIconOnly;
    const int iconSide = metrics.height();
    int width = 0;
    if (hasIcon) {
        width += iconSide;
    }
    if (hasText) {
        width += (hasIcon ? iconGap : 0) + metrics.horizontalAdvance(text());
    }
    return {width + 2 * padX, metrics.height() + 2 * padY + 2};
}

// The half-pixel inset puts the one-pixel antialiased border exactly on one row of pixels instead
// of blurring it over two.
void ThemedButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The opacity set here dims every later step, from fill and border to icon and text, which is
    // why the ink below always reads the Active group.
    painter.setOpacity(isEnabled() ? 1.0 : 0.45);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, radius, radius);
    painter.fillPath(shape, Theme::withOpacity(Theme::theme(), fillOpacity()));
    painter.setPen(QPen(Theme::withOpacity(Theme::theme(), 0.35), 1.0));
    painter.drawPath(shape);
    if (hasFocus()) {
        // The keyboard's place: a ring in the theme's teal inside the border (the button takes
        // focus from Tab only, never from a click).
        QPainterPath ring;
        ring.addRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), radius - 1, radius - 1);
        painter.setPen(QPen(Theme::themeForeground(palette()), 2.0));
        painter.drawPath(ring);
    }

    const QColor ink = isCheckable() && isChecked()
                           ? Theme::themeForeground(palette())
                           : palette().color(QPalette::Active, QPalette::ButtonText);
    const QFontMetrics metrics(font());
    const bool hasIcon = !icon().isNull() && toolButtonStyle() != Qt::ToolButtonTextOnly;
    const bool hasText = !text().isEmpty() && toolButtonStyle() != Qt::ToolButtonIconOnly;
    const int iconSide = metrics.height();
    const int contentWidth = (hasIcon ? iconSide : 0) + (hasIcon && hasText ? iconGap : 0) +
                             (hasText ? metrics.horizontalAdvance(text()) : 0);
    // Centres the icon and label as one block: in a button 100 wide with content 60 wide, drawing
    // starts at 20.
    int x = (width() - contentWidth) / 2;
    if (hasIcon) {
        const QRect iconRect(x, (height() - iconSide) / 2, iconSide, iconSide);
        // The icon is drawn in the label's colour: a fresh tint for a checked toggle.
        paintIcon(painter, icon(), iconRect, ink);
        x += iconSide + iconGap;
    }
    if (hasText) {
        painter.setPen(ink);
        painter.setFont(font());
        // The text box runs from the label's start to the right edge, so the label is left-aligned
        // right after the icon.
        painter.drawText(QRect(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft,
                         text());
    }
}

// Font and palette changes alter the size hint and the colours, and the enabled state changes the
// overall opacity, so these events trigger both a relayout and a repaint.
void ThemedButton::changeEvent(QEvent* event) {
    QToolButton::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange ||
        event->type() == QEvent::EnabledChange) {
        updateGeometry();
        update();
    }
}

// The tip gets its shortcut names before going through plainTooltip, so any markup in it is shown
// as plain text.
ThemedButton* barButton(QWidget* parent, const char* name, const std::string& text,
                        const std::string& tip) {
    auto* made = new ThemedButton(parent);
    made->setObjectName(name);
    made->setText(QString::fromStdString(text));
    made->setToolTip(plainTooltip(withShortcutNames(tip)));
    made->setFont(textFont(TextStyle::callout));
    return made;
}

}  // namespace delver::ui
