// A picture of content that has just been replaced, laid over the new content and faded out, so
// that a change reads as a cross-fade.
#include "ui/plotter/FadingSnapshot.h"

#include <QEasingCurve>
#include <QPainter>
#include <algorithm>

namespace delver::ui {

double easeInOutFade(double elapsed, double duration) {
    // A zero or negative duration means already gone, and avoids dividing by zero.
    if (duration <= 0 || elapsed >= duration) {
        return 0.0;
    }
    // A negative elapsed reads as the start, at full opacity.
    const double progress = std::max(0.0, elapsed / duration);
    return 1.0 - QEasingCurve(QEasingCurve::InOutQuad).valueForProgress(progress);
}

FadingSnapshot::FadingSnapshot(PlotterMotion motion, QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    ticker_ = new FrameTicker(
        motion, [this](double seconds) { frame(seconds); }, this);
    hide();
}

void FadingSnapshot::fadeOut(const QPixmap& picture, double seconds) {
    // hold stops the ticker, so the fade is reset and the ticker started only after it.
    hold(picture, 1.0);
    elapsed_ = 0.0;
    duration_ = seconds;
    ticker_->start();
}

void FadingSnapshot::hold(const QPixmap& picture, double opacity) {
    ticker_->stop();
    picture_ = picture;
    opacity_ = opacity;
    if (picture_.isNull()) {
        drop();
        return;
    }
    // Raised above its siblings so that it covers the new content.
    raise();
    show();
    update();
}

void FadingSnapshot::setOpacity(double opacity) {
    if (opacity_ != opacity) {
        opacity_ = opacity;
        update();
    }
}

void FadingSnapshot::drop() {
    ticker_->stop();
    picture_ = QPixmap();
    opacity_ = 0.0;
    hide();
}

void FadingSnapshot::frame(double seconds) {
    elapsed_ += seconds;
    // At the end the picture is dropped and hidden rather than painted at 0.
    if (elapsed_ >= duration_) {
        drop();
        return;
    }
    setOpacity(easeInOutFade(elapsed_, duration_));
}

void FadingSnapshot::paintEvent(QPaintEvent*) {
    if (picture_.isNull()) {
        return;
    }
    QPainter painter(this);
    painter.setOpacity(opacity_);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Stretched to the widget's rectangle, whatever the picture's own size.
    painter.drawPixmap(rect(), picture_);
}

}  // namespace delver::ui
