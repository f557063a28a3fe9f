// The filled circle in a series colour that stands before a series name in every plotter view.
#include "ui/plotter/SeriesDot.h"

#include <QPainter>

namespace delver::ui {

SeriesDot::SeriesDot(int size, QWidget* parent) : QWidget(parent) {
    setObjectName("seriesDot");
    setFixedSize(size, size);
}

void SeriesDot::setColour(const QColor& colour) {
    if (colour_ != colour) {
        colour_ = colour;
        update();
    }
}

void SeriesDot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour_);
    painter.drawEllipse(QRectF(rect()));
}

}  // namespace delver::ui
