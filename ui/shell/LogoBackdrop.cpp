// The plate behind the work area: the text-background colour with the faint logo in its middle.
#include "ui/shell/LogoBackdrop.h"

#include <QEvent>
#include <QPainter>
#include <algorithm>

#include "assets/Assets.h"

namespace delver::ui {

// Becomes a child of the host covering its whole rectangle, goes below the siblings already there,
// and watches the host's events so it can follow the host's later resizes and shows.
LogoBackdrop::LogoBackdrop(QWidget& host) : QWidget(&host), host_(&host) {
    setObjectName("logoBackdrop");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(QString());
    setGeometry(host.rect());
    lower();
    host.installEventFilter(this);
}

// The cast truncates toward zero: an area of 1000 x 600 gives 0.6 × 600 = 360, and one of 1000 x
// 900 gives 540, capped to 460.
int LogoBackdrop::logoSide(QSize area) {
    return std::min(460, static_cast<int>(0.6 * std::min(area.width(), area.height())));
}

bool LogoBackdrop::eventFilter(QObject* watched, QEvent* event) {
    // Lowering again on every resize or show keeps the plate under any sibling raised since.
    if (watched == host_ && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) {
        setGeometry(static_cast<QWidget*>(watched)->rect());
        lower();
    }
    // The event is passed on, never consumed, so the host still handles its own resize and show.
    return QWidget::eventFilter(watched, event);
}

void LogoBackdrop::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    const auto& logo = Assets::logo();
    const int side = logoSide(size());
    if (!logo || side <= 0) {
        return;
    }
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = QSize(side, side) * ratio;
    const QColor tint = palette().color(QPalette::Text);
    // Drawn again only when the size or the colour changes, not at every repaint.
    if (cached_.size() != pixels || cachedTint_ != tint) {
        cached_ = logo->render(pixels, tint);
        cachedTint_ = tint;
    }
    // A failed render leaves only the fill, and the same size and tint retry nothing until one of
    // them changes.
    if (cached_.isNull()) {
        return;
    }
    QImage image = cached_;
    image.setDevicePixelRatio(ratio);
    painter.setOpacity(0.07);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Centred in logical pixels: 1000 x 600 with a side of 360 puts the corner at (320, 120).
    painter.drawImage(QPoint((width() - side) / 2, (height() - side) / 2), image);
}

}  // namespace delver::ui
