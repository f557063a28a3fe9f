// A soft shadow under a rounded shape: the enlarged plotter card, the help's screenshots.
#include "ui/widgets/SoftShadow.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <vector>

namespace delver::ui {

namespace {

// One pass of a box blur of `radius` over the alpha channel, along rows or columns.
void boxBlur(std::vector<float>& alpha, int side, int radius, bool alongRows) {
    std::vector<float> line(static_cast<std::size_t>(side));
    for (int a = 0; a < side; ++a) {
        const auto at = [&](int b) -> float& {
            return alpha[static_cast<std::size_t>(alongRows ? a * side + b : b * side + a)];
        };
        float sum = 0;
        for (int b = -radius; b <= radius; ++b) {
            sum += b >= 0 && b < side ? at(b) : 0.0f;
        }
        for (int b = 0; b < side; ++b) {
            line[static_cast<std::size_t>(b)] = sum / static_cast<float>(2 * radius + 1);
            const int leaving = b - radius;
            const int entering = b + radius + 1;
            sum -= leaving >= 0 ? at(leaving) : 0.0f;
            sum += entering < side ? at(entering) : 0.0f;
        }
        for (int b = 0; b < side; ++b) {
            at(b) = line[static_cast<std::size_t>(b)];
        }
    }
}

}  // namespace

int SoftShadow::reach() const {
    return shape_.blur + shape_.blur / 2;
}

const QImage& SoftShadow::tile() {
    if (!tile_.isNull()) {
        return tile_;
    }
    const int reach = this->reach();
    const int tileSide = 2 * (2 * reach + static_cast<int>(shape_.cornerRadius)) + 2;
    // The card's shape, then three box passes each way: close to a Gaussian of half the blur.
    QImage shape(tileSide, tileSide, QImage::Format_ARGB32_Premultiplied);
    shape.fill(Qt::transparent);
    {
        QPainter painter(&shape);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath rounded;
        rounded.addRoundedRect(QRectF(reach, reach, tileSide - 2 * reach, tileSide - 2 * reach),
                               shape_.cornerRadius, shape_.cornerRadius);
        painter.fillPath(rounded, Qt::black);
    }
    std::vector<float> alpha(static_cast<std::size_t>(tileSide * tileSide));
    for (int y = 0; y < tileSide; ++y) {
        for (int x = 0; x < tileSide; ++x) {
            alpha[static_cast<std::size_t>(y * tileSide + x)] =
                static_cast<float>(qAlpha(shape.pixel(x, y)));
        }
    }
    const int radius = std::max(1, shape_.blur / 2);
    for (int pass = 0; pass < 3; ++pass) {
        boxBlur(alpha, tileSide, radius, true);
        boxBlur(alpha, tileSide, radius, false);
    }
    tile_ = QImage(tileSide, tileSide, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < tileSide; ++y) {
        for (int x = 0; x < tileSide; ++x) {
            const int a = std::clamp(
                static_cast<int>(std::lround(alpha[static_cast<std::size_t>(y * tileSide + x)])), 0,
                255);
            tile_.setPixel(x, y, qRgba(0, 0, 0, a));
        }
    }
    return tile_;
}

void SoftShadow::paint(QPainter& painter, const QRectF& rect, double opacity) {
    if (rect.isEmpty() || opacity <= 0) {
        return;
    }
    const QImage& image = tile();
    const int reach = this->reach();
    // A tile's corner piece: the reach outside, the rounded corner and the reach inside the edge,
    // so that the middle of the tile is the flat inside of the shadow.
    const int corner = 2 * reach + static_cast<int>(shape_.cornerRadius);
    const double tileSide = image.width();
    const QRectF outer =
        rect.translated(0, shape_.offsetDown).adjusted(-reach, -reach, reach, reach);
    // The corner pieces never overlap on a shape smaller than two corners.
    const double across = std::min<double>(corner, outer.width() / 2);
    const double down = std::min<double>(corner, outer.height() / 2);
    const double xs[] = {outer.left(), outer.left() + across, outer.right() - across,
                         outer.right()};
    const double ys[] = {outer.top(), outer.top() + down, outer.bottom() - down, outer.bottom()};
    const double sx[] = {0, across, tileSide - across, tileSide};
    const double sy[] = {0, down, tileSide - down, tileSide};
    painter.save();
    painter.setOpacity(painter.opacity() * std::clamp(opacity, 0.0, 1.0) * shape_.strength);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const QRectF target(QPointF(xs[column], ys[row]), QPointF(xs[column + 1], ys[row + 1]));
            const QRectF source(QPointF(sx[column], sy[row]), QPointF(sx[column + 1], sy[row + 1]));
            if (!target.isEmpty() && !source.isEmpty()) {
                painter.drawImage(target, image, source);
            }
        }
    }
    painter.restore();
}

}  // namespace delver::ui
