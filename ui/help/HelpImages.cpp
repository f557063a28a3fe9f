// How the help's text document draws its pictures: screenshots that narrow with the text column,
// clipped to rounded corners with a border and a soft shadow, and small symbols as they are.
#include "ui/help/HelpImages.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QTextDocument>
#include <QTextFrame>
#include <QUrl>
#include <algorithm>

namespace delver::ui {

namespace {

QImage imageOf(QTextDocument& document, const QTextImageFormat& format) {
    // Looks the picture up by the format's name; anything that is not an image gives a null
    // QImage, which callers check.
    const QVariant resource = document.resource(QTextDocument::ImageResource, QUrl(format.name()));
    if (resource.canConvert<QImage>()) {
        return resource.value<QImage>();
    }
    return {};
}

// The width the document's text column has: the text width less the page's margins.
double columnWidthOf(const QTextDocument& document) {
    const QTextFrameFormat root = document.rootFrame()->frameFormat();
    // For example, a text width of 600 with margins of 20, padding 4 and border 1 leaves 600 - 40
    // - 8 - 2 = 550.
    return document.textWidth() - root.leftMargin() - root.rightMargin() - 2 * root.padding() -
           2 * root.border();
}

}  // namespace

HelpImages::HelpImages(int maximumWidth, QTextDocument& document)
    : QObject(&document), maximumWidth_(maximumWidth) {}

HelpImages& HelpImages::installOn(QTextDocument& document, int maximumWidth) {
    // Reuses the existing handler so repeated installs add no children; a reused handler keeps the
    // maximum width it was made with.
    auto* handler = document.findChild<HelpImages*>(QString(), Qt::FindDirectChildrenOnly);
    if (handler == nullptr) {
        handler = new HelpImages(maximumWidth, document);
    }
    // Old scaled pictures belong to earlier content, so the cache starts empty.
    handler->scaled_.clear();
    // Registering again is needed after the document's layout was replaced.
    document.documentLayout()->registerHandler(QTextFormat::ImageObject, handler);
    return *handler;
}

QSizeF HelpImages::screenshotSize(const QSizeF& natural, double columnWidth, int maximumWidth) {
    // A picture with no width or height takes no room.
    if (natural.width() <= 0 || natural.height() <= 0) {
        return {};
    }
    // A 1600 x 900 picture with a maximum of 800 and a column of 550 becomes 550 x 309.375; the
    // floor of 1 keeps the width positive when the column is zero or negative.
    const double width =
        std::max(1.0, std::min({natural.width(), static_cast<double>(maximumWidth), columnWidth}));
    return {width, width * natural.height() / natural.width()};
}

QSizeF HelpImages::intrinsicSize(QTextDocument* document, int, const QTextFormat& format) {
    const QTextImageFormat image = format.toImageFormat();
    if (!image.boolProperty(screenshotProperty)) {
        return {image.width(), image.height()};
    }
    const QImage picture = imageOf(*document, image);
    // Sizes are in device-independent pixels: a 1600 x 900 picture at ratio 2 counts as 800 x 450;
    // without a picture the format's size stands in.
    const QSizeF natural = picture.isNull() ? QSizeF(image.width(), image.height())
                                            : QSizeF(picture.size()) / picture.devicePixelRatio();
    // Without a text width (a document laid out for its ideal width) the column is the maximum.
    const double column =
        document->textWidth() > 0 ? columnWidthOf(*document) : static_cast<double>(maximumWidth_);
    const QSizeF shown = screenshotSize(natural, column, maximumWidth_);
    // The extra height reserves room for the shadow under the screenshot; drawObject takes it back
    // off.
    return {shown.width(), shown.height() + shadowRoom};
}

const QImage& HelpImages::scaled(const QImage& picture, const QSize& pixels) {
    // operator[] inserts an empty image on first use, whose size never matches, so the picture is
    // scaled then; only the latest size is kept per picture.
    QImage& kept = scaled_[picture.cacheKey()];
    if (kept.size() != pixels) {
        kept = picture.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return kept;
}

void HelpImages::drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int,
                            const QTextFormat& format) {
    const QTextImageFormat image = format.toImageFormat();
    const QImage picture = imageOf(*document, image);
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setRenderHint(QPainter::Antialiasing);
    // Any other image is stretched into its rect with no frame or shadow.
    if (!image.boolProperty(screenshotProperty)) {
        if (!picture.isNull()) {
            painter->drawImage(rect, picture);
        }
        painter->restore();
        return;
    }
    // Removes the shadow room intrinsicSize added, leaving the screenshot's own rect.
    const QRectF shot = rect.adjusted(0, 0, 0, -shadowRoom);
    // The shadow is painted before the clip, so it can fall outside the rounded shape.
    shadow_.paint(*painter, shot);
    // An inner save so the clip can be dropped again before the border is drawn.
    painter->save();
    QPainterPath rounded;
    rounded.addRoundedRect(shot, 8, 8);
    painter->setClipPath(rounded, Qt::IntersectClip);
    if (!picture.isNull()) {
        // Scales to device pixels so the smoothly scaled image stays sharp on dense screens: 550 x
        // 309 at ratio 2 asks for 1100 x 618.
        const qreal ratio =
            painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawImage(shot, scaled(picture, (shot.size() * ratio).toSize()));
    }
    painter->restore();
    // The border inside the same shape.
    QPainterPath edge;
    // Radius 7.5 with the half-pixel inset follows the clip's radius 8 along the same edge.
    edge.addRoundedRect(shot.adjusted(0.5, 0.5, -0.5, -0.5), 7.5, 7.5);
    painter->setPen(QPen(border_, 1));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(edge);
    painter->restore();
}

}  // namespace delver::ui
