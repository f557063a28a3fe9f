// What the work area shows while no device is listed: a welcome and the button that searches.
#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace delver {
class DelverModel;
}

namespace delver::ui {

class SymbolLabel;

// The radio-waves symbol, the title ("Ready to explore" while stopped, "No devices yet" while
// running), the explanation (at most 480 wide) and one button: Find devices while running, Start
// and find devices while stopped with settings that can start, none otherwise. Where the full
// layout does not fit the height, the compact one leaves the symbol out.
// Main thread only; the model outlives the widget.
class EmptyState : public QWidget {
    Q_OBJECT

  public:
    explicit EmptyState(DelverModel& model, QWidget* parent = nullptr);

    QLabel& symbol() const;
    QLabel& title() const { return *title_; }
    QLabel& explanation() const { return *text_; }
    QPushButton& button() const { return *button_; }
    // Whether the compact layout (without the symbol) is shown.
    bool isCompact() const { return compact_; }

    // At least as high as the compact layout at the current width, so its texts stay whole.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    // The heights of the pieces that show, top to bottom, at `width`; the symbol's first.
    struct Heights {
        int symbol = 0;
        int title = 0;
        int text = 0;
        int button = 0;
        int textWidth = 0;
        // The whole height with the padding, with the symbol (the full layout) or without.
        int total(bool withSymbol) const;
    };
    Heights heightsAt(int width) const;
    void follow();
    // The teal button's look, with a focus ring in the palette's text colour.
    void styleButton();
    // Chooses the full or compact layout for the current height and places the pieces, centred.
    void arrange();

    DelverModel& model_;
    SymbolLabel* symbol_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* text_ = nullptr;
    QPushButton* button_ = nullptr;
    bool compact_ = false;
};

}  // namespace delver::ui
