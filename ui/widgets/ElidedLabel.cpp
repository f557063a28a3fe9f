// A one-line label that cuts its text with an ellipsis where it does not fit.
#include "ui/widgets/ElidedLabel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace delver::ui {

ElidedLabel::ElidedLabel(Qt::TextElideMode mode, QWidget* parent) : QWidget(parent), mode_(mode) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void ElidedLabel::setText(const QString& text) {
    if (text == text_) {
        return;
    }
    text_ = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

void ElidedLabel::setAlignment(Qt::Alignment alignment) {
    alignment_ = alignment;
    update();
}

QString ElidedLabel::shownText() const {
    return fontMetrics().elidedText(text_, mode_, width());
}

QSize ElidedLabel::sizeHint() const {
    // Glyphs take fractions of a pixel: the whole pixels above the exact advance, or the text
    // given the rounded width is cut with an ellipsis.
    const double advance = QFontMetricsF(font()).horizontalAdvance(text_);
    return {static_cast<int>(std::ceil(advance)), fontMetrics().height()};
}

QSize ElidedLabel::minimumSizeHint() const {
    return {fontMetrics().horizontalAdvance(QStringLiteral("\u2026")) * 2, fontMetrics().height()};
}

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(rect(), alignment_, shownText());
}

}  // namespace delver::ui
