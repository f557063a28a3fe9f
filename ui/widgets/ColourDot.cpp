// A small filled circle in a colour: a series' colour before its name in the plotter, the run
// state in the header bar.
#include "ui/widgets/ColourDot.h"

#include <QPainter>

#include "ui/widgets/Theme.h"

namespace delver::ui {

ColourDot::ColourDot(int size, Ring ring, QWidget* parent) : QWidget(parent), ring_(ring) {
    setObjectName("colourDot");
    setFixedSize(size, size);
}

void ColourDot::setColour(const QColor& colour) {
    if (colour_ != colour) {
        colour_ = colour;
        update();
    }
}

void ColourDot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour_);
    painter.drawEllipse(QRectF(rect()));
    if (ring_ == Ring::white) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Theme::withOpacity(QColor(255, 255, 255), 0.6), 1.0));
        painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

}  // namespace delver::ui
