// The small chart of a grid card: one series over the store's window, a soft gradient under the
// line, no axes or labels.
#include "ui/plotter/Sparkline.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "app/PlotWindow.h"
#include "ui/plotter/PlotPalette.h"
#include "ui/plotter/SeriesLines.h"

namespace delver::ui {

Sparkline::Sparkline(std::size_t maxPoints, QWidget* parent)
    : QWidget(parent), maxPoints_(maxPoints) {
    setObjectName("sparkline");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumHeight(20);
}

void Sparkline::show(const PlotSeries& series, std::pair<std::int64_t, std::int64_t> xDomain,
                     bool smooth) {
    points_ = thinPoints(series.points, maxPoints_);
    colorIndex_ = series.colorIndex;
    xDomain_ = xDomain;
    yDomain_ = yDomain(series.statistics);
    smooth_ = smooth;
    update();
}

std::pair<double, double> Sparkline::yDomain(const std::optional<PlotStatistics>& statistics) {
    if (!statistics) {
        return {0.0, 1.0};
    }
    const double span = statistics->max - statistics->min;
    const double padding = span > 0 ? 0.1 * span : 1.0;
    const double lower = statistics->min - padding;
    const double upper = statistics->max + padding;
    if (!std::isfinite(lower) || !std::isfinite(upper) || !(lower < upper)) {
        return {0.0, 1.0};
    }
    return {lower, upper};
}

void Sparkline::paintEvent(QPaintEvent*) {
    if (points_.empty()) {
        return;
    }
    const QRectF area = rect();
    const double xSpan =
        std::max<double>(1.0, static_cast<double>(xDomain_.second - xDomain_.first));
    const double ySpan = yDomain_.second - yDomain_.first;
    const auto place = [&](const QPointF& p) {
        return QPointF(
            area.left() + (p.x() - static_cast<double>(xDomain_.first)) / xSpan * area.width(),
            area.bottom() - (p.y() - yDomain_.first) / ySpan * area.height());
    };
    const QColor colour = seriesColor(colorIndex_);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(area);

    QLinearGradient gradient(area.topLeft(), area.bottomLeft());
    QColor top = colour;
    top.setAlphaF(0.3f);
    QColor bottom = colour;
    bottom.setAlphaF(0.02f);
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);

    // A line 1.5 wide with round ends and joins, as on every plotter line. A dense line (segments
    // of a pixel or two) is drawn instead as two antialiased hairlines half a pixel apart: the
    // same width to the eye, and the raster engine's fast path instead of its stroker, which
    // made 16 cards several times dearer than the whole shared chart.
    const bool dense = points_.size() * 3 > static_cast<std::size_t>(std::max(1, width()));
    QPen pen(colour, dense ? 1.0 : 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    const std::vector<QPointF> line = seriesPolyline(points_, smooth_, 800);
    // Each run of numbers is one stroke and one area down to the base; a NaN point is a gap.
    std::size_t start = 0;
    while (start < line.size()) {
        std::size_t end = start;
        while (end < line.size() && !std::isnan(line[end].y())) {
            ++end;
        }
        if (end > start) {
            QPolygonF stroke;
            stroke.reserve(static_cast<qsizetype>(end - start) + 2);
            for (std::size_t i = start; i < end; ++i) {
                stroke.append(place(line[i]));
            }
            QPolygonF fill = stroke;
            fill.append(QPointF(stroke.back().x(), area.bottom()));
            fill.append(QPointF(stroke.front().x(), area.bottom()));
            // The area's upper edge lies under the antialiased line, so the fill itself needs no
            // antialiasing (which would make it several times dearer).
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setPen(Qt::NoPen);
            painter.setBrush(gradient);
            painter.drawPolygon(fill);
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawPolyline(stroke);
            if (dense) {
                painter.drawPolyline(stroke.translated(0.5, 0.5));
            }
        }
        start = end + 1;
    }
}

}  // namespace delver::ui
