// A small filled circle in a colour: a series' colour before its name in the plotter, the run
// state in the header bar.
#pragma once

#include <QColor>
#include <QWidget>

namespace delver::ui {

// A circle of `size` pixels filled with its colour, with a white inner ring at opacity 0.6 when
// `ring` says so; setting a colour redraws it, so a view that keeps the dot shows the colour of
// the moment. Main thread only.
class ColourDot : public QWidget {
    Q_OBJECT

  public:
    enum class Ring { none, white };

    explicit ColourDot(int size, Ring ring = Ring::none, QWidget* parent = nullptr);

    void setColour(const QColor& colour);
    const QColor& colour() const { return colour_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Ring ring_;
    QColor colour_;
};

}  // namespace delver::ui
