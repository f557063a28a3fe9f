// The plotter's own drawings (pause, trash, chevrons, enlarge, flat lines) as tinted SVG icons.
#include "ui/plotter/PlotterIcons.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QSvgRenderer>
#include <memory>

namespace delver::ui {

namespace {

// Drawings on a 24 × 24 grid; only their shapes count, the colour is applied when drawn.
const char* svgOf(PlotterIcon name) {
    // Each case returns a complete 24 × 24 SVG document. The line drawings name a stroke colour
    // because an SVG stroke is not drawn without one; black is enough, since render() repaints
    // every drawn pixel in the tint.
    switch (name) {
        case PlotterIcon::pause:
            return R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><rect x="6" y="4" width="4.5" height="16" rx="1.2"/><rect x="13.5" y="4" width="4.5" height="16" rx="1.2"/></svg>)";
        case PlotterIcon::trash:
            return R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><path d="M9 3h6l1 2h4v2H4V5h4z"/><path d="M6 8h12l-1 12.5a1.5 1.5 0 0 1-1.5 1.5h-7A1.5 1.5 0 0 1 7 20.5zM9.5 10v9h1.5v-9zm3.5 0v9h1.5v-9z" fill-rule="evenodd"/></svg>)";
        case PlotterIcon::chevronLeft:
            return R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><path d="M15.5 3.5 7 12l8.5 8.5" fill="none" stroke="#000" stroke-width="2.6" stroke-linecap="round" stroke-linejoin="round"/></svg>)";
        case PlotterIcon::chevronRight:
            return R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><path d="M8.5 3.5 17 12l-8.5 8.5" fill="none" stroke="#000" stroke-width="2.6" stroke-linecap="round" stroke-linejoin="round"/></svg>)";
        case PlotterIcon::enlarge:
            return R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><path d="M4 10V4h6M4 4l6.5 6.5M20 14v6h-6M20 20l-6.5-6.5" fill="none" stroke="#000" stroke-width="2.2" stroke-linecap="round" stroke-linejoin="round"/></svg>)";
        case PlotterIcon::flatLines:
            return R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><path d="M5 3v18M2.5 5.5 5 3l2.5 2.5M2.5 18.5 5 21l2.5-2.5M10 8h11M10 12h8M10 16h11" fill="none" stroke="#000" stroke-width="2" stroke-linecap="round" stroke-linejoin="round"/></svg>)";
    }
    return "";
}

// An icon engine that renders the drawing afresh at each requested pixel size rather than scaling
// a stored bitmap, then floods the drawn shape with one colour.
class TintedDrawing : public QIconEngine {
  public:
    // The SVG is parsed once per engine; the renderer is held by a shared pointer so that clone()
    // shares it with its copy.
    TintedDrawing(PlotterIcon name, std::optional<QColor> tint)
        : name_(name),
          tint_(tint),
          renderer_(std::make_shared<QSvgRenderer>(QByteArray(svgOf(name)))) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        // Renders at device pixels: with a ratio of 2, a 14 × 14 rect gets a 28 × 28 pixmap that
        // is drawn back into the 14 × 14 rect, so the icon stays sharp. With no paint device the
        // ratio is 1.
        const qreal ratio =
            painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawPixmap(rect, render(rect.size() * ratio, mode));
    }
    // The requested size is used as it stands, with no pixel ratio applied.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        return render(size, mode);
    }
    QIconEngine* clone() const override { return new TintedDrawing(*this); }

  private:
    QPixmap render(const QSize& size, QIcon::Mode mode) const {
        // Widened to at least 1 × 1, so a zero or negative size still gives a pixmap that can be
        // painted on.
        QPixmap pixmap(size.expandedTo(QSize(1, 1)));
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // The drawing's default size is fitted into the target with its aspect ratio kept, then
        // centred. For 32 × 16 the drawing is 16 × 16 and starts at x 8, y 0.
        const QSizeF drawn = renderer_->defaultSize().scaled(size, Qt::KeepAspectRatio);
        renderer_->render(
            &painter, QRectF((size.width() - drawn.width()) / 2,
                             (size.height() - drawn.height()) / 2, drawn.width(), drawn.height()));
        // SourceIn keeps each pixel's alpha from the drawing and takes only the colour from the
        // fill. Antialiased edges keep their partial coverage, and the empty area stays
        // transparent.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        // The palette is read at each render, so a theme change shows on the next paint without
        // building the icon again.
        QColor colour =
            tint_.value_or(QApplication::palette().color(QPalette::Active, QPalette::ButtonText));
        if (mode == QIcon::Disabled) {
            // A disabled icon keeps 40 % of the colour's alpha: an opaque tint becomes 0.4.
            colour.setAlphaF(colour.alphaF() * 0.4f);
        }
        painter.fillRect(pixmap.rect(), colour);
        return pixmap;
    }

    PlotterIcon name_;
    std::optional<QColor> tint_;
    std::shared_ptr<QSvgRenderer> renderer_;
};

}  // namespace

// The QIcon takes ownership of the engine.
QIcon plotterIcon(PlotterIcon name, std::optional<QColor> tint) {
    return QIcon(new TintedDrawing(name, tint));
}

}  // namespace delver::ui
