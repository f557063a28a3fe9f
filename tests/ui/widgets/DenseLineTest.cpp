// A dense line on screen: hairlines as wide to the eye as the 1.5 pen in every direction, in
// the pen's colour, broken where a point is not finite; vector exports and other pens keep the
// real pen.
#include <gtest/gtest.h>

#include <qcustomplot.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <limits>

#include "ui/widgets/DenseLine.h"

namespace delver::ui {
namespace {

const QColor ink(200, 30, 40);

// The ink in column x from row `top` to `bottom`, in pixels: each pixel's share of the ink,
// read from how far its green lies from the white ground towards the ink's.
double inkInColumn(const QImage& image, int x, int top, int bottom) {
    double sum = 0;
    for (int y = top; y <= bottom; ++y) {
        const QColor pixel = image.pixelColor(x, y);
        sum += (255.0 - pixel.green()) / (255.0 - ink.green());
    }
    return sum;
}

TEST(DenseLine, DrawsAsWideAsThePenInItsColourWithGapsAtNonFinitePoints) {
    QImage image(200, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    // A level line at y 20 with a point every 0.5 pixel, broken at x 100 by a value that is not
    // a number and at x 150 by an infinite one.
    QVector<QPointF> line;
    for (int i = 0; i <= 380; ++i) {
        const double x = 5 + i * 0.5;
        const bool gap = (x >= 95 && x <= 105) || (x >= 145 && x <= 155);
        const double y = !gap                    ? 20.0
                         : (x >= 95 && x <= 105) ? std::numeric_limits<double>::quiet_NaN()
                                                 : std::numeric_limits<double>::infinity();
        line.append(QPointF(x, y));
    }
    {
        QCPPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPen pen(ink, 1.5);
        painter.setPen(pen);
        ASSERT_TRUE(drawsDenseLineAsHairlines(painter));
        drawDenseLine(painter, line);
        EXPECT_EQ(painter.pen(), pen);
    }
    for (const int x : {20, 60, 125, 180}) {
        const double width = inkInColumn(image, x, 10, 30);
        EXPECT_GE(width, 1.2) << x;
        EXPECT_LE(width, 2.0) << x;
        // In the pen's colour: the most covered pixel lies between white and the ink, its green
        // and blue as far on the way as each other.
        const QColor pixel = image.pixelColor(x, 20);
        const double green = (255.0 - pixel.green()) / (255.0 - ink.green());
        const double blue = (255.0 - pixel.blue()) / (255.0 - ink.blue());
        EXPECT_GT(green, 0.5) << x;
        EXPECT_NEAR(green, blue, 0.05) << x;
    }
    for (const int x : {100, 150}) {
        EXPECT_EQ(inkInColumn(image, x, 0, 39), 0.0) << x;
    }
}

// The ink in the whole picture, in pixels, measured like `inkInColumn`.
double inkIn(const QImage& image) {
    double sum = 0;
    for (int x = 0; x < image.width(); ++x) {
        sum += inkInColumn(image, x, 0, image.height() - 1);
    }
    return sum;
}

TEST(DenseLine, CarriesTheInkOfThePenWhateverItsDirection) {
    // A straight line 100 pixels long through the middle of a square, a point every 0.4 pixel,
    // at each direction; the same points stroked with the real 1.5 pen are the measure.
    for (int degrees = 0; degrees < 180; degrees += 15) {
        const double angle = degrees * M_PI / 180.0;
        QVector<QPointF> line;
        for (int i = 0; i <= 250; ++i) {
            const double along = -50 + i * 0.4;
            line.append(QPointF(80 + along * std::cos(angle), 80 + along * std::sin(angle)));
        }
        QImage dense(160, 160, QImage::Format_ARGB32_Premultiplied);
        dense.fill(Qt::white);
        QImage stroked = dense;
        {
            QCPPainter painter(&dense);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(ink, 1.5));
            drawDenseLine(painter, line);
        }
        {
            QPainter painter(&stroked);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(ink, 1.5, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
            painter.drawPolyline(line.constData(), static_cast<int>(line.size()));
        }
        const double measure = inkIn(stroked);
        ASSERT_NEAR(measure, 150.0, 10.0) << degrees;
        EXPECT_NEAR(inkIn(dense) / measure, 1.0, 0.1) << degrees << " degrees";
    }
}

TEST(DenseLine, OnlyASolidVisiblePenOnTheScreenTakesTheHairlines) {
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    QCPPainter painter(&image);
    struct Case {
        const char* name;
        QPen pen;
        QCPPainter::PainterModes modes;
        bool hairlines;
    };
    const Case cases[] = {
        {"solid", QPen(ink, 1.5), {}, true},
        {"dashed", QPen(ink, 1.5, Qt::DashLine), {}, false},
        {"invisible", QPen(QColor(0, 0, 0, 0), 1.5), {}, false},
        {"no pen", QPen(Qt::NoPen), {}, false},
        {"vector export", QPen(ink, 1.5), QCPPainter::pmVectorized, false},
        {"scaled export", QPen(ink, 1.5), QCPPainter::pmNonCosmetic, false},
    };
    for (const Case& c : cases) {
        painter.setModes(c.modes);
        painter.setPen(c.pen);
        EXPECT_EQ(drawsDenseLineAsHairlines(painter), c.hairlines) << c.name;
    }
}

}  // namespace
}  // namespace delver::ui
