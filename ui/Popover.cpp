// A small floating panel attached to the button that opens it.
#include "ui/Popover.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

namespace delver::ui {

// As a popup child of the anchor it closes when the user clicks outside it.
Popover::Popover(QWidget& anchor, Edge edge, std::function<QWidget*(QWidget*)> makeContent)
    : QFrame(&anchor, Qt::Popup),
      anchor_(anchor),
      edge_(edge),
      makeContent_(std::move(makeContent)) {
    // The click that closes the popup is not replayed to the anchor, so a click on the opening
    // button does not reopen it at once.
    setAttribute(Qt::WA_NoMouseReplay);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    // The popover is always sized to its content.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void Popover::toggle() {
    if (isVisible()) {
        close();
    } else {
        open();
    }
}

void Popover::open() {
    // Opening an open popover does nothing, so opened is emitted only once per showing.
    if (isVisible()) {
        return;
    }
    // The window's own light or dark palette, also under the header bar's forced dark one.
    setPalette(QApplication::palette());
    // The content is made afresh on each opening, because hideEvent deletes it and the guarded
    // pointer then reads null.
    if (content_ == nullptr && makeContent_) {
        content_ = makeContent_(this);
        layout()->addWidget(content_);
    }
    // The size is settled before place() reads sizeHint.
    adjustSize();
    place();
    show();
    emit opened();
}

void Popover::place() {
    const QSize size = sizeHint();
    const QPoint anchorTop = anchor_.mapToGlobal(QPoint(0, 0));
    // The popover is centred on the anchor, 4 below or above it.
    QPoint at(anchorTop.x() + anchor_.width() / 2 - size.width() / 2,
              edge_ == Edge::below ? anchorTop.y() + anchor_.height() + 4
                                   : anchorTop.y() - size.height() - 4);
    if (const QScreen* screen = anchor_.screen()) {
        const QRect area = screen->availableGeometry();
        // std::max keeps the clamp's upper bound at least its lower one when the popover is wider
        // or taller than the screen's available area; it then sits at the area's left or top edge.
        at.setX(
            std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - size.width())));
        at.setY(
            std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() - size.height())));
    }
    move(at);
}

void Popover::hideEvent(QHideEvent* event) {
    QFrame::hideEvent(event);
    delete content_.data();
    emit closed();
}

void Popover::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace delver::ui
