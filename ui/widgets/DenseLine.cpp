// How the charts draw a dense line (segments of a pixel or two) on the screen.
#include "ui/widgets/DenseLine.h"

#include <qcustomplot.h>

#include <cmath>

namespace delver::ui {

bool drawsDenseLineAsHairlines(const QCPPainter& painter) {
    const QPen pen = painter.pen();
    return pen.style() == Qt::SolidLine && pen.color().alpha() != 0 &&
           !painter.modes().testAnyFlags(QCPPainter::pmVectorized | QCPPainter::pmNonCosmetic);
}

void drawDenseLine(QCPPainter& painter, const QVector<QPointF>& lines) {
    const QPen pen = painter.pen();
    painter.setPen(QPen(pen.color(), 0, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin));
    painter.setBrush(Qt::NoBrush);
    const auto drawRuns = [&] {
        qsizetype start = 0;
        for (qsizetype i = 0; i <= lines.size(); ++i) {
            if (i == lines.size() || !std::isfinite(lines[i].x()) || !std::isfinite(lines[i].y())) {
                if (i - start > 1) {
                    painter.drawPolyline(lines.constData() + start, static_cast<int>(i - start));
                }
                start = i + 1;
            }
        }
    };
    drawRuns();
    painter.translate(0.5, 0.5);
    drawRuns();
    painter.translate(-0.5, -0.5);
    painter.setPen(pen);
}

}  // namespace delver::ui
