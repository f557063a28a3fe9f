// The large value of a plotter card: rounded digits that shrink to fit the card's width.
#include "ui/plotter/FittedValueLabel.h"

#include <QFontMetricsF>
#include <QHash>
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

// Positions are kept to a quarter of a device pixel: each glyph is drawn once per font, ink,
// rounding and quarter, and later values reuse it.
constexpr int quarters = 4;

struct Glyph {
    QImage image;
    // Where the glyph's origin (on its baseline) lies in the image, in device pixels.
    QPoint origin;
};

// The outline of `text` filled and, when `stroke` is above 0, stroked with round joins, so the
// corners come out rounded.
void drawGlyphs(QPainter& painter, const QPointF& at, const QFont& font, const QString& text,
                const QColor& ink, double stroke) {
    QPainterPath glyphs;
    glyphs.addText(at, font, text);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(stroke > 0 ? QPen(ink, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)
                              : QPen(Qt::NoPen));
    painter.setBrush(ink);
    painter.drawPath(glyphs);
}

// One glyph drawn on its own, its origin `offset` (in quarters of a device pixel) right of and
// below a whole device pixel.
Glyph makeGlyph(const QFont& font, QChar character, const QColor& ink, double stroke, qreal ratio,
                QPoint offset) {
    const QFontMetricsF metrics(font);
    const QString text(character);
    const QRectF bounds = metrics.boundingRect(text);
    const double pad = std::ceil(stroke / 2 + 2);
    const int left = static_cast<int>(std::ceil((pad - std::min(0.0, bounds.left())) * ratio));
    const int top = static_cast<int>(std::ceil((pad + metrics.ascent()) * ratio));
    const double right = std::max(bounds.right(), metrics.horizontalAdvance(text)) + pad;
    const QSize size(left + static_cast<int>(std::ceil(right * ratio)) + 1,
                     top + static_cast<int>(std::ceil((metrics.descent() + pad) * ratio)) + 1);
    Glyph glyph{QImage(size, QImage::Format_ARGB32_Premultiplied), QPoint(left, top)};
    glyph.image.fill(Qt::transparent);
    glyph.image.setDevicePixelRatio(ratio);
    QPainter painter(&glyph.image);
    const QPointF origin((left + offset.x() / double(quarters)) / ratio,
                         (top + offset.y() / double(quarters)) / ratio);
    drawGlyphs(painter, origin, font, text, ink, stroke);
    return glyph;
}

const Glyph& cachedGlyph(const QFont& font, QChar character, const QColor& ink, double stroke,
                         qreal ratio, QPoint offset) {
    static QHash<QString, Glyph> glyphs;
    const QString key = font.key() + QLatin1Char('|') + character + QLatin1Char('|') +
                        QString::number(ink.rgba(), 16) + QLatin1Char('|') +
                        QString::number(stroke) + QLatin1Char('|') + QString::number(ratio) +
                        QLatin1Char('|') + QString::number(offset.x()) + QLatin1Char('|') +
                        QString::number(offset.y());
    auto found = glyphs.find(key);
    if (found == glyphs.end()) {
        // Fonts shrink by small steps while a window is resized: old sizes are dropped now and
        // then rather than kept for ever.
        if (glyphs.size() > 4000) {
            glyphs.clear();
        }
        found = glyphs.insert(key, makeGlyph(font, character, ink, stroke, ratio, offset));
    }
    return *found;
}

// Whether `text` is drawn right as glyphs set one after the other: left-to-right characters
// that need no shaping, as the digits, signs and units of a value.
bool setsGlyphByGlyph(const QString& text) {
    for (const QChar character : text) {
        if (character.isSurrogate()) {
            return false;
        }
        switch (character.direction()) {
            case QChar::DirL:
            case QChar::DirEN:
            case QChar::DirES:
            case QChar::DirET:
            case QChar::DirCS:
            case QChar::DirWS:
            case QChar::DirON:
                break;
            default:
                return false;
        }
        const QChar::Script script = character.script();
        if (script != QChar::Script_Common && script != QChar::Script_Latin) {
            return false;
        }
    }
    return true;
}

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
    const QPointF start(area.left() + stroke / 2, baseline);
    const QColor ink = palette().color(foregroundRole());
    QPainter painter(this);
    if (!setsGlyphByGlyph(fitted.text)) {
        drawGlyphs(painter, start, fitted.font, fitted.text, ink, stroke);
        return;
    }
    // Outlines are dear to fill and stroke at every publish: each glyph comes from the cache,
    // set at its place in the text to a quarter of a device pixel.
    const qreal ratio = devicePixelRatioF();
    const double y = start.y() * ratio;
    int row = static_cast<int>(std::floor(y));
    int down = static_cast<int>(std::lround((y - row) * quarters));
    if (down == quarters) {
        down = 0;
        ++row;
    }
    for (qsizetype i = 0; i < fitted.text.size(); ++i) {
        const QChar character = fitted.text.at(i);
        if (character.isSpace()) {
            continue;
        }
        const double x =
            (start.x() + metrics.horizontalAdvance(fitted.text, static_cast<int>(i))) * ratio;
        int column = static_cast<int>(std::floor(x));
        int right = static_cast<int>(std::lround((x - column) * quarters));
        if (right == quarters) {
            right = 0;
            ++column;
        }
        const Glyph& glyph =
            cachedGlyph(fitted.font, character, ink, stroke, ratio, QPoint(right, down));
        painter.drawImage(
            QPointF((column - glyph.origin.x()) / ratio, (row - glyph.origin.y()) / ratio),
            glyph.image);
    }
}

}  // namespace delver::ui
