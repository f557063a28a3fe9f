// Text colours of the plotter's labels derived from the palette and derived again whenever the
// palette changes (light and dark), instead of being fixed when the label is made.
#include "ui/plotter/PaletteFollower.h"

#include <QApplication>
#include <QEvent>

#include "ui/Theme.h"

namespace delver::ui {

namespace {

class PaletteFollower : public QObject {
  public:
    PaletteFollower(QWidget& widget, std::function<QColor(const QPalette&)> colour)
        : QObject(&widget), widget_(widget), colour_(std::move(colour)) {
        widget.installEventFilter(this);
        apply();
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange) {
            apply();
        }
        return false;
    }

  private:
    void apply() {
        // The parent's palette is the one the user's theme sets; the widget's own carries the
        // colour set here.
        const QPalette base = widget_.parentWidget() != nullptr ? widget_.parentWidget()->palette()
                                                                : QApplication::palette();
        const QColor wanted = colour_(base);
        // Only a real change is written, so the change this causes ends here.
        if (widget_.palette().color(QPalette::WindowText) != wanted) {
            QPalette palette = widget_.palette();
            palette.setColor(QPalette::WindowText, wanted);
            widget_.setPalette(palette);
        }
    }

    QWidget& widget_;
    std::function<QColor(const QPalette&)> colour_;
};

}  // namespace

void followTextColour(QWidget& widget, std::function<QColor(const QPalette&)> colour) {
    new PaletteFollower(widget, std::move(colour));
}

void followSecondaryText(QWidget& widget) {
    followTextColour(widget, Theme::secondaryText);
}

}  // namespace delver::ui
