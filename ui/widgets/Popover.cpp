// A small floating panel attached to the button that opens it.
#include "ui/widgets/Popover.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <algorithm>

namespace delver::ui {

namespace {
// The frame's line around the content.
constexpr int border = 1;
}  // namespace

Popover::Popover(QWidget& anchor, Edge edge, std::function<QWidget*(QWidget*)> makeContent)
    : QFrame(&anchor, Qt::Popup),
      anchor_(anchor),
      edge_(edge),
      makeContent_(std::move(makeContent)) {
    setAttribute(Qt::WA_NoMouseReplay);
}

void Popover::toggle() {
    if (isVisible()) {
        close();
    } else {
        open();
    }
}

void Popover::open() {
    if (isVisible()) {
        return;
    }
    // The window's own light or dark palette, also under the header bar's forced dark one.
    setPalette(QApplication::palette());
    if (content_ == nullptr && makeContent_) {
        content_ = makeContent_(this);
        content_->setParent(this);
        content_->move(border, border);
        content_->installEventFilter(this);
        content_->show();
    }
    fit();
    place();
    show();
    emit opened();
}

void Popover::fit() {
    if (content_ == nullptr) {
        return;
    }
    // Layouts pass a changed size up one level per event, and keep the old sizes of their items
    // until then: ask every widget inside afresh, so the height is right now, not an event later
    // (in between the form would show a blank band or cut its last section).
    for (QWidget* inside : content_->findChildren<QWidget*>()) {
        inside->updateGeometry();
    }
    content_->updateGeometry();
    sizeToContent();
}

void Popover::sizeToContent() {
    if (content_ == nullptr || fitting_) {
        return;
    }
    fitting_ = true;
    const QSize wanted =
        content_->sizeHint().expandedTo(content_->minimumSize()).boundedTo(content_->maximumSize());
    int height =
        content_->hasHeightForWidth() ? content_->heightForWidth(wanted.width()) : wanted.height();
    height = std::clamp(height, content_->minimumHeight(), content_->maximumHeight());
    content_->resize(wanted.width(), height);
    setFixedSize(content_->width() + 2 * border, content_->height() + 2 * border);
    fitting_ = false;
}

bool Popover::eventFilter(QObject* watched, QEvent* event) {
    if (watched == content_ && event->type() == QEvent::LayoutRequest) {
        sizeToContent();
    }
    return QFrame::eventFilter(watched, event);
}

void fitPopoverOf(QWidget& content) {
    if (auto* popover = qobject_cast<Popover*>(content.window())) {
        popover->fit();
    }
}

void Popover::place() {
    const QSize size = this->size();
    const QPoint anchorTop = anchor_.mapToGlobal(QPoint(0, 0));
    QPoint at(anchorTop.x() + anchor_.width() / 2 - size.width() / 2,
              edge_ == Edge::below ? anchorTop.y() + anchor_.height() + 4
                                   : anchorTop.y() - size.height() - 4);
    if (const QScreen* screen = anchor_.screen()) {
        const QRect area = screen->availableGeometry();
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
