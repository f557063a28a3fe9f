// The small chart of a grid card: one series over the store's window, a soft gradient under the
// line, no axes or labels.
#include "ui/plotter/Sparkline.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <limits>

#include "app/PlotWindow.h"
#include "ui/plotter/PlotPalette.h"
#include "ui/plotter/SeriesLines.h"
#include "ui/widgets/DenseLine.h"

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

namespace {

// The area's gradient down one column of `rows` device pixels, as the raster engine fills it:
// the series colour at 0.3 at the top to 0.02 at the foot. Kept for the last size and colour.
const std::vector<QRgb>& gradientColumn(QColor colour, int rows) {
    static std::vector<QRgb> column;
    static QColor columnColour;
    if (static_cast<int>(column.size()) != rows || columnColour != colour) {
        QImage strip(1, std::max(1, rows), QImage::Format_ARGB32_Premultiplied);
        strip.fill(Qt::transparent);
        QLinearGradient gradient(0, 0, 0, rows);
        QColor top = colour;
        top.setAlphaF(0.3f);
        QColor bottom = colour;
        bottom.setAlphaF(0.02f);
        gradient.setColorAt(0, top);
        gradient.setColorAt(1, bottom);
        QPainter painter(&strip);
        painter.fillRect(QRect(0, 0, 1, rows), gradient);
        painter.end();
        column.resize(static_cast<std::size_t>(rows));
        for (int y = 0; y < rows; ++y) {
            column[static_cast<std::size_t>(y)] = strip.pixel(0, y);
        }
        columnColour = colour;
    }
    return column;
}

// The points of `line` (in device pixels, increasing x) that a line through them needs at one
// pixel per column: in each column the first, the lowest, the highest and the last, in order.
QPolygonF perColumn(const QPolygonF& line) {
    if (line.size() <= 4) {
        return line;
    }
    QPolygonF kept;
    kept.reserve(line.size());
    qsizetype first = 0;
    while (first < line.size()) {
        const double column = std::floor(line[first].x());
        qsizetype end = first + 1;
        qsizetype low = first;
        qsizetype high = first;
        while (end < line.size() && std::floor(line[end].x()) == column) {
            if (line[end].y() < line[low].y()) {
                low = end;
            }
            if (line[end].y() > line[high].y()) {
                high = end;
            }
            ++end;
        }
        const qsizetype last = end - 1;
        qsizetype order[] = {first, std::min(low, high), std::max(low, high), last};
        for (int i = 0; i < 4; ++i) {
            if (i == 0 || order[i] != order[i - 1]) {
                kept.append(line[order[i]]);
            }
        }
        first = end;
    }
    return kept;
}

}  // namespace

void Sparkline::paintEvent(QPaintEvent*) {
    if (points_.empty()) {
        return;
    }
    // Everything in device pixels: the area is set pixel by pixel.
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = size() * ratio;
    const QRectF area(0, 0, pixels.width(), pixels.height());
    const double xSpan =
        std::max<double>(1.0, static_cast<double>(xDomain_.second - xDomain_.first));
    const double ySpan = yDomain_.second - yDomain_.first;
    const auto place = [&](const QPointF& p) {
        return QPointF(
            area.left() + (p.x() - static_cast<double>(xDomain_.first)) / xSpan * area.width(),
            area.bottom() - (p.y() - yDomain_.first) / ySpan * area.height());
    };
    const QColor colour = seriesColor(colorIndex_);
    const std::vector<QRgb>& gradient = gradientColumn(colour, pixels.height());

    // The area down to the base, as a fill without antialiasing would set it (the line covers
    // its upper edge): in each column the pixels whose centres lie below the line. Set here
    // column by column, its cost is the card's size, not the number or shape of the points.
    QImage fill(pixels, QImage::Format_ARGB32_Premultiplied);
    fill.fill(Qt::transparent);
    std::vector<double> tops(static_cast<std::size_t>(pixels.width()),
                             std::numeric_limits<double>::infinity());
    const std::vector<QPointF> line = seriesPolyline(points_, smooth_, 800);
    std::vector<QPolygonF> runs;
    std::size_t start = 0;
    while (start < line.size()) {
        std::size_t end = start;
        while (end < line.size() && !std::isnan(line[end].y())) {
            ++end;
        }
        if (end > start) {
            QPolygonF run;
            run.reserve(static_cast<qsizetype>(end - start));
            for (std::size_t i = start; i < end; ++i) {
                run.append(place(line[i]));
            }
            // The line's height at each column centre within the run.
            for (qsizetype i = 0; i + 1 < run.size(); ++i) {
                const QPointF a = run[i];
                const QPointF b = run[i + 1];
                const int from = std::max(0, static_cast<int>(std::ceil(a.x() - 0.5)));
                const int to =
                    std::min(pixels.width() - 1, static_cast<int>(std::ceil(b.x() - 0.5)) - 1);
                for (int x = from; x <= to; ++x) {
                    const double t = b.x() > a.x() ? (x + 0.5 - a.x()) / (b.x() - a.x()) : 0.0;
                    tops[static_cast<std::size_t>(x)] = a.y() + (b.y() - a.y()) * t;
                }
            }
            runs.push_back(std::move(run));
        }
        start = end + 1;
    }
    for (int y = 0; y < pixels.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(fill.scanLine(y));
        const QRgb ink = gradient[static_cast<std::size_t>(y)];
        for (int x = 0; x < pixels.width(); ++x) {
            if (y + 0.5 > tops[static_cast<std::size_t>(x)]) {
                row[x] = ink;
            }
        }
    }
    fill.setDevicePixelRatio(ratio);
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), fill);

    // A line 1.5 wide with round ends and joins, as on every plotter line, through at most four
    // points per pixel column. A dense line (segments of a pixel or two) is drawn as hairlines
    // (DenseLine.h): stroked, it made 16 cards several times dearer than the whole shared chart.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(rect());
    painter.scale(1 / ratio, 1 / ratio);
    const bool dense = points_.size() * 3 > static_cast<std::size_t>(std::max(1, width()));
    painter.setPen(QPen(colour, 1.5 * ratio, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    for (const QPolygonF& run : runs) {
        const QPolygonF drawn = perColumn(run);
        if (dense) {
            drawDenseLine(painter, drawn);
        } else {
            painter.drawPolyline(drawn);
        }
    }
}

}  // namespace delver::ui
