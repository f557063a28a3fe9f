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

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void follow();
    void chooseLayout();

    DelverModel& model_;
    SymbolLabel* symbol_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* text_ = nullptr;
    QPushButton* button_ = nullptr;
    bool compact_ = false;
};

}  // namespace delver::ui
