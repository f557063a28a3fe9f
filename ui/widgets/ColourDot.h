// The filled circle in a series colour that stands before a series name in every plotter view.
#pragma once

#include <QColor>
#include <QWidget>

namespace delver::ui {

// A circle of `size` pixels filled with its colour; setting a colour redraws it, so a view that
// keeps the dot shows the series' colour of the moment. Main thread only.
class SeriesDot : public QWidget {
    Q_OBJECT

  public:
    SeriesDot(int size, QWidget* parent = nullptr);

    void setColour(const QColor& colour);
    const QColor& colour() const { return colour_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor colour_;
};

}  // namespace delver::ui
