// The program's own icons: SVG drawings in the Qt resource ":/icons", tinted when drawn.
#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

class QPainter;
#include <optional>

namespace delver::ui {

enum class IconName {
    play,
    stop,
    sliders,
    chart,
    radiowaves,
    refresh,
    bell,
    filter,
    log,
    serverRack,
    info,
    warning,
    xmark,
    magnifier,
    list,
    network,
    // The start problem's symbol: the network struck through.
    networkSlash,
    wifiSlash,
    lock,
    questionmark,
    doc,
    chevronUpDown,
    calendar,
    // The device card's management menu and the object table's COV mark.
    ellipsisCircle,
    boltFill,
    // The help's tips.
    lightbulb,
};

// The resource path of the drawing, ":/icons/<name>.svg".
QString iconPath(IconName name);

// The icon drawn in one colour. Without a tint it takes the palette's button text colour at each
// paint (the disabled colour when disabled), so it follows light and dark palettes by itself.
QIcon icon(IconName name, std::optional<QColor> tint = std::nullopt);
// The same for any SVG drawing by its path.
QIcon tintedIcon(const QString& path, std::optional<QColor> tint = std::nullopt);
// Draws `icon` into `rect` in one colour, whatever colour it was made with: a symbol beside a
// label takes the label's colour.
void paintIcon(QPainter& painter, const QIcon& icon, const QRect& rect, const QColor& colour);

}  // namespace delver::ui
