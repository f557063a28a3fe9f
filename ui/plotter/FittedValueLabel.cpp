// The large value of a plotter card: rounded digits that shrink to fit the card's width.
#include "ui/plotter/FittedValueLabel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "ui/widgets/TextStyles.h"

namespace delver::ui {

namespace {

// The outline's stroke, as a share of the font's pixel size: enough to round the corners of the
// glyphs without closing their counters.
constexpr double roundingShare = 0.045;

}  // namespace

FittedValueLabel::FittedValueLabel(const QFont& font, double minimumScale, Look look,
                                   QWidget* parent)
    : QLabel(parent),
      minimumScale_(std::clamp(minimumScale, 0.1, 1.0)),
      rounding_(look == Look::rounded ? roundingShare : 0.0) {
    makePlain(*this);
    setFont(font);
    // A label that may shrink takes the width it is given; one that may not asks for its text's.
    setSizePolicy(minimumScale_ < 1.0 ? QSizePolicy::Ignored : QSizePolicy::Preferred,
                  QSizePolicy::Fixed);
}

FittedValueLabel::Fit FittedValueLabel::fit() const {
    const double room = contentsRect().width();
    // The width `font` needs for the text, its rounded outline included.
    const auto needed = [this](const QFont& font) {
        const QFontMetricsF metrics(font);
        return metrics.horizontalAdvance(text()) + rounding_ * metrics.height();
    };
    const auto scaled = [this](double scale) {
        QFont font = this->font();
        if (font.pointSizeF() > 0) {
            font.setPointSizeF(font.pointSizeF() * scale);
        } else {
            font.setPixelSize(std::max(1, static_cast<int>(font.pixelSize() * scale)));
        }
        return font;
    };
    Fit fit{font(), 1.0, text()};
    const double full = needed(fit.font);
    if (full <= room || full <= 0) {
        return fit;
    }
    // Glyph widths do not scale quite linearly (hinting): step down until the text fits.
    fit.scale = std::max(minimumScale_, room / full);
    fit.font = scaled(fit.scale);
    while (needed(fit.font) > room && fit.scale > minimumScale_) {
        fit.scale = std::max(minimumScale_, fit.scale * 0.97);
        fit.font = scaled(fit.scale);
    }
    const QFontMetricsF metrics(fit.font);
    fit.text = metrics.elidedText(text(), Qt::ElideRight, room - rounding_ * metrics.height());
    return fit;
}

double FittedValueLabel::fittedScale() const {
    return fit().scale;
}

QString FittedValueLabel::shownText() const {
    return fit().text;
}

QSize FittedValueLabel::sizeHint() const {
    const QFontMetricsF metrics(font());
    const QMargins margins = contentsMargins();
    return QSize(static_cast<int>(
                     std::ceil(metrics.horizontalAdvance(text()) + rounding_ * metrics.height())) +
                     margins.left() + margins.right(),
                 static_cast<int>(std::ceil(metrics.height())) + margins.top() + margins.bottom());
}

QSize FittedValueLabel::minimumSizeHint() const {
    const QSize full = sizeHint();
    return QSize(std::min(full.width(), QFontMetrics(font()).height()), full.height());
}

void FittedValueLabel::paintEvent(QPaintEvent*) {
    const Fit fitted = fit();
    const QFontMetricsF metrics(fitted.font);
    const QRectF area = contentsRect();
    // Vertically centred on the label, so a shrunken value stays on the line it had.
    const double baseline = area.top() + (area.height() - metrics.height()) / 2 + metrics.ascent();
    const double stroke = rounding_ * metrics.height();
    QPainterPath glyphs;
    glyphs.addText(QPointF(area.left() + stroke / 2, baseline), fitted.font, fitted.text);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = palette().color(foregroundRole());
    painter.setPen(stroke > 0 ? QPen(ink, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)
                              : QPen(Qt::NoPen));
    painter.setBrush(ink);
    painter.drawPath(glyphs);
}

}  // namespace delver::ui
