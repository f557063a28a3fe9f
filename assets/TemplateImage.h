#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>
#include <optional>

namespace delver {

// A vector image drawn as a template: only its shape counts, and every drawing takes the colour
// the view asks for, whatever colours the image itself holds.
class TemplateImage {
  public:
    // The image of this SVG text, when it is a valid SVG document.
    static std::optional<TemplateImage> fromSVG(const QByteArray& svg);

    // The view box size, the image's natural size.
    QSize defaultSize() const { return defaultSize_; }

    // The image fitted into a canvas of `size` (kept in its aspect ratio, centred) and drawn in
    // `tint`; the rest of the canvas is transparent. A null image for an empty size.
    QImage render(QSize size, const QColor& tint) const;

  private:
    TemplateImage(QByteArray svg, QSize defaultSize)
        : svg_(std::move(svg)), defaultSize_(defaultSize) {}

    QByteArray svg_;
    QSize defaultSize_;
};

}  // namespace delver
