// How the charts draw a dense line (segments of a pixel or two) on the screen.
#pragma once

#include <QVector>

class QCPPainter;
class QPointF;

namespace delver::ui {

// Whether a line drawn with the painter's pen may take the hairline pair below: a solid,
// visible pen on a painter that draws for the screen (an export to a vector format keeps the
// real pen).
bool drawsDenseLineAsHairlines(const QCPPainter& painter);

// Draws `lines` in the painter pen's colour as two antialiased hairlines half a pixel apart: to
// the eye the same line 1.5 wide, through the raster engine's fast path for hairlines instead of
// its stroker, which spends many times longer on the outline of a long line that crosses itself.
// Each run between points that are not finite (gaps) is one polyline. The pen is restored.
void drawDenseLine(QCPPainter& painter, const QVector<QPointF>& lines);

}  // namespace delver::ui
