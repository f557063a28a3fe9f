// The soft shadow under the enlarged plotter card.
#pragma once

#include <QImage>
#include <QRectF>

class QPainter;

namespace delver::ui {

// Black at 0.25 by default, blurred over 18 pixels and 6 pixels down, under a rounded card of
// radius 12. The blurred corners are made once and stretched along the edges, so a card that
// moves and grows on every frame costs no new blur. Main thread only.
class CardShadow {
  public:
    // Paints the shadow of a card at `card` (in the painter's coordinates), at `opacity` (0 to 1)
    // of its full strength.
    void paint(QPainter& painter, const QRectF& card, double opacity = 1.0);

    static constexpr double strength = 0.25;
    static constexpr int blur = 18;
    static constexpr int offsetDown = 6;
    static constexpr double cornerRadius = 12;

  private:
    const QImage& tile();

    QImage tile_;
};

}  // namespace delver::ui
