// How the help's text document draws its pictures: screenshots that narrow with the text column,
// clipped to rounded corners with a border and a soft shadow, and small symbols as they are.
#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QTextObjectInterface>

#include "ui/widgets/SoftShadow.h"

class QTextDocument;

namespace delver::ui {

// The document's handler of every image. An image whose format carries `screenshotProperty`
// takes the width of the text column (at most `maximumWidth` and never wider than the picture
// itself), keeps its proportions, and is drawn with corners of 8, a border of 1 in the border
// colour and a shadow of black at 0.12 blurred over 6 and 2 down; any other image is drawn at
// its format's size. Main thread only; the document owns the handler.
class HelpImages : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

  public:
    static constexpr int screenshotProperty = QTextFormat::UserProperty + 1;

    HelpImages(int maximumWidth, QTextDocument& document);

    // Installs a handler on `document` (again after its layout was replaced) and forgets the
    // scaled pictures of the document's earlier content.
    static HelpImages& installOn(QTextDocument& document, int maximumWidth);

    void setBorderColour(const QColor& colour) { border_ = colour; }

    // The size a screenshot of `natural` size takes in a text column `columnWidth` wide.
    static QSizeF screenshotSize(const QSizeF& natural, double columnWidth, int maximumWidth);

    QSizeF intrinsicSize(QTextDocument* document, int position, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int position,
                    const QTextFormat& format) override;

    // The room left under a screenshot for its shadow.
    static constexpr int shadowRoom = 8;

  private:
    // The picture scaled smoothly to the size it is drawn at, made again only when that changes.
    const QImage& scaled(const QImage& picture, const QSize& pixels);

    int maximumWidth_;
    QHash<qint64, QImage> scaled_;  // by the picture's cache key
    QColor border_;
    SoftShadow shadow_{ShadowShape{8, 6, 2, 0.12}};
};

}  // namespace delver::ui
