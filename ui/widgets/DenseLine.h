// How the charts draw a dense line (segments of a pixel or two) on the screen.
#pragma once

#include <QVector>

class QCPPainter;
class QPainter;
class QPointF;

namespace delver::ui {

// Whether a line drawn with the painter's pen may take the hairlines below: a solid,
// visible pen on a painter that draws for the screen (an export to a vector format keeps the
// real pen).
bool drawsDenseLineAsHairlines(const QCPPainter& painter);

// Draws `lines` in the painter pen's colour as three antialiased hairlines side by side: to the
// eye the same line 1.5 wide, through the raster engine's fast path for hairlines instead of its
// stroker, which spends many times longer on the outline of a long line that crosses itself.
// The outer two lie close to the middle one where the line runs along an axis and further where
// it runs steeper, so the three carry the pen's ink per length in every direction. Each run
// between points that are not finite (gaps) is drawn on its own. The pen is restored.
void drawDenseLine(QPainter& painter, const QVector<QPointF>& lines);

}  // namespace delver::ui
