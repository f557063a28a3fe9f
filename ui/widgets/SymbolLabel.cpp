// A label showing one of the program's icons, redrawn when the palette turns light or dark.
#include "ui/widgets/SymbolLabel.h"

#include <QEvent>

#include "ui/widgets/Icons.h"
#include "ui/widgets/TextStyles.h"
#include "ui/widgets/Theme.h"

namespace delver::ui {

SymbolLabel::SymbolLabel(IconName symbol, int side, QWidget* parent, Tint tint)
    : QLabel(parent), symbol_(symbol), side_(side), tint_(std::move(tint)) {
    if (!tint_) {
        tint_ = [](const QPalette& palette) { return Theme::secondaryText(palette); };
    }
    setAlignment(Qt::AlignCenter);
    draw();
}

void SymbolLabel::setSymbol(IconName symbol) {
    symbol_ = symbol;
    draw();
}

void SymbolLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        draw();
    }
}

void SymbolLabel::draw() {
    setPixmap(icon(symbol_, tint_(palette())).pixmap(side_, side_));
}

void makeSecondary(QWidget& widget) {
    followSecondaryText(widget);
}

}  // namespace delver::ui
