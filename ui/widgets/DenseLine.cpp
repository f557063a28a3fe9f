// How the charts draw a dense line (segments of a pixel or two) on the screen.
#include "ui/widgets/DenseLine.h"

#include <qcustomplot.h>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace delver::ui {

namespace {

// How far the outer hairlines lie from the middle one, across the line's main axis, where the
// line runs at `slope` (0 along an axis, 1 at 45°). An antialiased hairline puts one pixel of ink
// into each column (or row) it crosses, so the same three would carry less ink per length the
// steeper they run; further apart they overlap less and make up for it. Measured against the
// 1.5 pen's stroke: within a few hundredths of its ink at every direction off the axes.
double spread(double slope) {
    constexpr double slopes[] = {0.0, 0.09, 0.27, 0.58, 0.84, 1.0};
    constexpr double spreads[] = {0.2, 0.25, 0.33, 0.5, 0.75, 1.1};
    for (std::size_t i = 1; i < std::size(slopes); ++i) {
        if (slope <= slopes[i]) {
            return spreads[i - 1] + (spreads[i] - spreads[i - 1]) * (slope - slopes[i - 1]) /
                                        (slopes[i] - slopes[i - 1]);
        }
    }
    return spreads[std::size(spreads) - 1];
}

}  // namespace

bool drawsDenseLineAsHairlines(const QCPPainter& painter) {
    const QPen pen = painter.pen();
    return pen.style() == Qt::SolidLine && pen.color().alpha() != 0 &&
           !painter.modes().testAnyFlags(QCPPainter::pmVectorized | QCPPainter::pmNonCosmetic);
}

void drawDenseLine(QPainter& painter, const QVector<QPointF>& lines) {
    const QPen pen = painter.pen();
    painter.setPen(QPen(pen.color(), 0, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin));
    painter.setBrush(Qt::NoBrush);
    QVector<QPointF> above;
    QVector<QPointF> below;
    const auto drawRun = [&](qsizetype start, qsizetype end) {
        if (end - start < 2) {
            return;
        }
        painter.drawPolyline(lines.constData() + start, static_cast<int>(end - start));
        // The outer lines follow the middle one, moved across its main axis at each point by
        // the spread its direction there asks for. The main axis changes only clearly past 45°,
        // so a line close to the diagonal does not zigzag between the two.
        above.resize(end - start);
        below.resize(end - start);
        bool alongX = true;
        for (qsizetype i = start; i < end; ++i) {
            const QPointF direction =
                lines[std::min(i + 1, end - 1)] - lines[std::max(i - 1, start)];
            const double dx = std::fabs(direction.x());
            const double dy = std::fabs(direction.y());
            if (i == start) {
                alongX = dx >= dy;
            } else if (alongX && dy > 1.15 * dx) {
                alongX = false;
            } else if (!alongX && dx > 1.15 * dy) {
                alongX = true;
            }
            const QPointF offset = alongX ? QPointF(0, spread(dx > 0 ? dy / dx : 1.0))
                                          : QPointF(spread(dy > 0 ? dx / dy : 1.0), 0);
            above[i - start] = lines[i] - offset;
            below[i - start] = lines[i] + offset;
        }
        painter.drawPolyline(above.constData(), static_cast<int>(above.size()));
        painter.drawPolyline(below.constData(), static_cast<int>(below.size()));
    };
    qsizetype start = 0;
    for (qsizetype i = 0; i <= lines.size(); ++i) {
        if (i == lines.size() || !std::isfinite(lines[i].x()) || !std::isfinite(lines[i].y())) {
            drawRun(start, i);
            start = i + 1;
        }
    }
    painter.setPen(pen);
}

}  // namespace delver::ui
