// Checks a picture the scene driver made: it loads as an image of the expected size and shows
// a window, not one flat colour.
//
// Usage: scene-image-check PNG WIDTH HEIGHT
// Exit 0 when it passes, 1 when it does not (with the reason), 2 on bad arguments.
#include <QHash>
#include <QImage>
#include <QString>
#include <algorithm>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: scene-image-check PNG WIDTH HEIGHT\n";
        return 2;
    }
    bool widthOk = false;
    bool heightOk = false;
    const int width = QString::fromLocal8Bit(argv[2]).toInt(&widthOk);
    const int height = QString::fromLocal8Bit(argv[3]).toInt(&heightOk);
    if (!widthOk || !heightOk) {
        std::cerr << "scene-image-check: WIDTH and HEIGHT are whole numbers\n";
        return 2;
    }
    const QImage image(QString::fromLocal8Bit(argv[1]), "PNG");
    if (image.isNull()) {
        std::cerr << "scene-image-check: " << argv[1] << " is not a PNG image\n";
        return 1;
    }
    if (image.width() != width || image.height() != height) {
        std::cerr << "scene-image-check: the image is " << image.width() << 'x' << image.height()
                  << ", not " << width << 'x' << height << '\n';
        return 1;
    }
    // A drawn window has text, lines and fields in many shades; a blank or failed grab has a few.
    QHash<QRgb, int> counts;
    int sampled = 0;
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2) {
            ++counts[image.pixel(x, y)];
            ++sampled;
        }
    }
    const int commonest = *std::max_element(counts.cbegin(), counts.cend());
    const double share = static_cast<double>(commonest) / sampled;
    std::cout << "scene-image-check: " << width << 'x' << height << ", " << counts.size()
              << " colours, the commonest covers " << static_cast<int>(share * 100) << "%\n";
    if (counts.size() < 64 || share > 0.95) {
        std::cerr << "scene-image-check: the image looks blank\n";
        return 1;
    }
    return 0;
}
