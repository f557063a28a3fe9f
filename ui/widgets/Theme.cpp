// The window's colours: the fixed teal, its foreground variant for light and dark palettes, and
// the standard signal colours.
#include "ui/widgets/Theme.h"

namespace delver::ui::Theme {

QColor theme() {
    return QColor(0, 129, 132);
}

// On a dark palette the teal is lifted to (76, 198, 201) so text and symbols stay readable against
// a dark window; on a light one it is the same teal as theme().
QColor themeForeground(const QPalette& palette) {
    return isDark(palette) ? QColor(76, 198, 201) : QColor(0, 129, 132);
}

QColor withOpacity(QColor colour, double opacity) {
    colour.setAlphaF(static_cast<float>(colour.alphaF() * opacity));
    return colour;
}

// Qt's lightness runs from 0 to 255. A window of (30, 30, 30) has lightness 30 and counts as dark;
// one of (236, 236, 236) does not.
bool isDark(const QPalette& palette) {
    return palette.color(QPalette::Window).lightness() < 128;
}

QColor red(const QPalette& palette) {
    return isDark(palette) ? QColor(255, 69, 58) : QColor(255, 59, 48);
}

QColor orange(const QPalette& palette) {
    return isDark(palette) ? QColor(255, 159, 10) : QColor(255, 149, 0);
}

QColor green(const QPalette& palette) {
    return isDark(palette) ? QColor(48, 209, 88) : QColor(52, 199, 89);
}

QColor grey(const QPalette& palette) {
    return isDark(palette) ? QColor(152, 152, 157) : QColor(142, 142, 147);
}

QColor yellow(const QPalette& palette) {
    return isDark(palette) ? QColor(255, 214, 10) : QColor(255, 204, 0);
}

// Uses the palette's window text colour with its alpha scaled by 0.55, so opaque text becomes 55%
// opaque and still follows light and dark.
QColor secondaryText(const QPalette& palette) {
    return withOpacity(palette.color(QPalette::WindowText), 0.55);
}

// Starts from a copy of `base`, so any role not set below keeps the base palette's colour.
QPalette headerPalette(const QPalette& base) {
    QPalette palette = base;
    const QColor light(255, 255, 255);
    const QColor dim = withOpacity(light, 0.5);
    // Active and Inactive get the same colours, so the header looks the same when the window loses
    // focus.
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Window, theme());
        palette.setColor(group, QPalette::WindowText, light);
        palette.setColor(group, QPalette::Text, light);
        palette.setColor(group, QPalette::ButtonText, light);
        palette.setColor(group, QPalette::Base, withOpacity(light, 0.18));
        palette.setColor(group, QPalette::Button, theme().darker(115));
        palette.setColor(group, QPalette::PlaceholderText, dim);
    }
    // Disabled controls keep the teal background, and their texts drop to half-opaque white.
    palette.setColor(QPalette::Disabled, QPalette::Window, theme());
    palette.setColor(QPalette::Disabled, QPalette::WindowText, dim);
    palette.setColor(QPalette::Disabled, QPalette::Text, dim);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, dim);
    return palette;
}

}  // namespace delver::ui::Theme
