// A label showing one of the program's icons, redrawn when the palette turns light or dark.
#pragma once

#include <QLabel>
#include <functional>

namespace delver::ui {

enum class IconName;

// The icon at `side` pixels in the colour `tint` picks from the current palette (the secondary
// text colour unless told otherwise); a palette change (light to dark or back) draws it again.
// Main thread only.
class SymbolLabel : public QLabel {
    Q_OBJECT

  public:
    using Tint = std::function<QColor(const QPalette&)>;

    SymbolLabel(IconName symbol, int side, QWidget* parent = nullptr, Tint tint = {});

    void setSymbol(IconName symbol);
    IconName symbol() const { return symbol_; }

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void draw();

    IconName symbol_;
    int side_;
    Tint tint_;
};

// A label in the secondary text colour of whatever palette is current.
void makeSecondary(QWidget& widget);

}  // namespace delver::ui
