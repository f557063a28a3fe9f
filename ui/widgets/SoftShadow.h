// A soft shadow under a rounded shape: the enlarged plotter card, the help's screenshots.
#pragma once

#include <QImage>
#include <QRectF>

class QPainter;

namespace delver::ui {

// Black at `strength`, blurred over `blur` pixels (a Gaussian of half that) and moved
// `offsetDown` pixels down, under a rounded rectangle of `cornerRadius`.
struct ShadowShape {
    double cornerRadius = 12;
    int blur = 18;
    int offsetDown = 6;
    double strength = 0.25;
};

// The blurred corners are made once and stretched along the edges, so a shape that moves and
// grows on every frame costs no new blur. Main thread only.
class SoftShadow {
  public:
    explicit SoftShadow(ShadowShape shape) : shape_(shape) {}

    // Paints the shadow of a shape at `rect` (in the painter's coordinates), at `opacity` (0 to
    // 1) of its full strength.
    void paint(QPainter& painter, const QRectF& rect, double opacity = 1.0);

    // How far the blur reaches past the shape's edges, before the offset moves it down.
    int reach() const;
    const ShadowShape& shape() const { return shape_; }

  private:
    const QImage& tile();

    ShadowShape shape_;
    QImage tile_;
};

}  // namespace delver::ui
