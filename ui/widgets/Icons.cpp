// The program's own icons: SVG drawings in the Qt resource ":/icons", tinted when drawn.
#include "ui/widgets/Icons.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QSvgRenderer>
#include <memory>

// The resource sits in a static library, whose initialiser the linker may leave out: register it
// once before the first icon is looked up. Q_INIT_RESOURCE must be used outside any namespace.
static void registerIconResource() {
    // A function-local static is initialised once, on the first call, so the resource is
    // registered a single time however many icons are made. Later calls only read the flag.
    static const bool registered = [] {
        Q_INIT_RESOURCE(Icons);
        return true;
    }();
    (void)registered;
}

namespace delver::ui {

namespace {

// Maps each name to the base name of its file under ":/icons". The switch lists each case it
// handles and returns directly.
const char* fileName(IconName name) {
    switch (name) {
        case IconName::play:
            return "play";
        case IconName::stop:
            return "stop";
        case IconName::sliders:
            return "sliders";
        case IconName::chart:
            return "chart";
        case IconName::radiowaves:
            return "radiowaves";
        case IconName::refresh:
            return "refresh";
        case IconName::bell:
            return "bell";
        case IconName::filter:
            return "filter";
        case IconName::log:
            return "log";
        case IconName::serverRack:
            return "serverRack";
        case IconName::info:
            return "info";
        case IconName::warning:
            return "warning";
        case IconName::xmark:
            return "xmark";
        case IconName::magnifier:
            return "magnifier";
        case IconName::list:
            return "list";
        case IconName::network:
            return "network";
        case IconName::networkSlash:
            return "networkSlash";
        case IconName::wifiSlash:
            return "wifiSlash";
        case IconName::lock:
            return "lock";
        case IconName::questionmark:
            return "questionmark";
        case IconName::doc:
            return "doc";
        case IconName::chevronUpDown:
            return "chevronUpDown";
        case IconName::calendar:
            return "calendar";
        case IconName::ellipsisCircle:
            return "ellipsisCircle";
        case IconName::boltFill:
            return "boltFill";
        case IconName::lightbulb:
            return "lightbulb";
        case IconName::pause:
            return "pause";
        case IconName::trash:
            return "trash";
        case IconName::chevronLeft:
            return "chevronLeft";
        case IconName::chevronRight:
            return "chevronRight";
        case IconName::enlarge:
            return "enlarge";
        case IconName::flatLines:
            return "flatLines";
    }
    // Reached only by a value the switch does not name, such as one cast from an integer; that
    // value gets the info drawing.
    return "info";
}

// Draws the SVG's shape and fills it with one colour chosen at paint time. The drawing is read at
// the first paint: the window makes many icons before it shows, and paints few of them at first.
class TintedSvgEngine : public QIconEngine {
  public:
    // The Drawing holder starts empty and the SVG is read only in renderer(). Copies made by
    // clone() share the holder, so an icon and its copies read the file once.
    TintedSvgEngine(QString path, std::optional<QColor> tint)
        : path_(std::move(path)), tint_(tint), renderer_(std::make_shared<Drawing>()) {}

    // Renders at device pixels, then scales into the logical rect. On a device with ratio 2, a
    // 16×16 rect asks for a 32×32 pixmap, which keeps the drawing sharp. With no device the ratio
    // is 1.
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        const qreal ratio =
            painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawPixmap(rect, render(rect.size() * ratio, mode));
    }

    // Here the size is already in pixels, so no ratio is applied.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        return render(size, mode);
    }

    // The copy takes the path, the tint and the shared_ptr, so the clone shares the Drawing, read
    // or not.
    QIconEngine* clone() const override { return new TintedSvgEngine(*this); }

  private:
    // The drawing read once, shared by the icon's copies.
    struct Drawing {
        std::unique_ptr<QSvgRenderer> renderer;
    };

    // The method is const yet fills the holder, which works because the Drawing sits behind a
    // pointer. A path that cannot be read leaves an invalid renderer, and render() then returns a
    // blank pixmap.
    QSvgRenderer& renderer() const {
        if (!renderer_->renderer) {
            renderer_->renderer = std::make_unique<QSvgRenderer>(path_);
        }
        return *renderer_->renderer;
    }

    QPixmap render(const QSize& size, QIcon::Mode mode) const {
        // expandedTo keeps the pixmap at least 1×1, so an empty size still gives a pixmap that can
        // be filled and returned.
        QPixmap pixmap(size.expandedTo(QSize(1, 1)));
        pixmap.fill(Qt::transparent);
        QSvgRenderer& drawing = renderer();
        if (!drawing.isValid()) {
            return pixmap;
        }
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // Keep the drawing's proportions inside the square.
        const QSizeF drawn = drawing.defaultSize().scaled(size, Qt::KeepAspectRatio);
        // For example, a 24×12 drawing asked for at 32×32 scales to 32×16 and is placed at (0, 8).
        const QRectF target((size.width() - drawn.width()) / 2,
                            (size.height() - drawn.height()) / 2, drawn.width(), drawn.height());
        drawing.render(&painter, target);
        // SourceIn keeps the alpha the drawing left and replaces its colour. Every painted pixel
        // takes the one colour, and the transparent rest stays clear.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(pixmap.rect(), colour(mode));
        return pixmap;
    }

    // The palette is read at each render, so an untinted icon follows palette changes. Disabled
    // mode multiplies alpha by 0.4, so an opaque colour becomes 0.4 and a colour at 0.5 becomes
    // 0.2.
    QColor colour(QIcon::Mode mode) const {
        const QPalette palette = QApplication::palette();
        if (mode == QIcon::Disabled) {
            QColor faded = tint_.value_or(palette.color(QPalette::Active, QPalette::ButtonText));
            faded.setAlphaF(faded.alphaF() * 0.4f);
            return faded;
        }
        return tint_.value_or(palette.color(QPalette::Active, QPalette::ButtonText));
    }

    QString path_;
    std::optional<QColor> tint_;
    std::shared_ptr<Drawing> renderer_;
};

}  // namespace

// Registers first, since the path names a file inside the resource.
QString iconPath(IconName name) {
    registerIconResource();
    return QStringLiteral(":/icons/%1.svg").arg(QLatin1String(fileName(name)));
}

QIcon icon(IconName name, std::optional<QColor> tint) {
    return tintedIcon(iconPath(name), tint);
}

// QIcon takes ownership of the engine it is given.
QIcon tintedIcon(const QString& path, std::optional<QColor> tint) {
    registerIconResource();
    return QIcon(new TintedSvgEngine(path, tint));
}

// Asks the icon for a pixmap at device pixels, then recolours it with SourceIn. Whatever colours
// the icon was made with, each painted pixel takes `colour` and keeps its alpha.
void paintIcon(QPainter& painter, const QIcon& icon, const QRect& rect, const QColor& colour) {
    const qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
    QPixmap pixmap = icon.pixmap(rect.size() * ratio);
    pixmap.setDevicePixelRatio(ratio);
    QPainter tint(&pixmap);
    tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
    tint.fillRect(pixmap.rect(), colour);
    // Ends the painter on the pixmap before that pixmap is drawn elsewhere.
    tint.end();
    painter.drawPixmap(rect, pixmap);
}

}  // namespace delver::ui
