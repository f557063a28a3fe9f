#include "assets/TemplateImage.h"

#include <QPainter>
#include <QRectF>
#include <QSvgRenderer>

namespace delver {

std::optional<TemplateImage> TemplateImage::fromSVG(const QByteArray& svg) {
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) {
        return std::nullopt;
    }
    const QSize size = renderer.viewBoxF().size().toSize();
    if (size.isEmpty()) {
        return std::nullopt;
    }
    return TemplateImage(svg, size);
}

QImage TemplateImage::render(QSize size, const QColor& tint) const {
    if (size.isEmpty()) {
        return {};
    }
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        return {};
    }
    image.fill(Qt::transparent);

    // A renderer per drawing keeps the image safe to draw from any thread.
    QSvgRenderer renderer(svg_);
    const QSizeF fitted = QSizeF(defaultSize_).scaled(QSizeF(size), Qt::KeepAspectRatio);
    const QRectF target(
        QPointF((size.width() - fitted.width()) / 2.0, (size.height() - fitted.height()) / 2.0),
        fitted);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, target);
    // Keep the drawn coverage, take the colour from the tint.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), tint);
    painter.end();
    return image;
}

}  // namespace delver
