// A compact tinted pop-up menu of choices.
#pragma once

#include <QComboBox>

namespace delver::ui {

// A combo box without its own bezel inside a rounded teal box: fill 0.14 (0.06 disabled), border
// 0.35 (0.15 disabled). It draws the current choice 6 from the leading edge and a small arrow at
// the trailing end, and is as wide as its longest choice needs for that, so no choice is cut. The
// choices themselves are not dimmed by the box. With the keyboard focus its border is two opaque
// pixels of the theme's foreground teal. Main thread only.
class ThemedPickerBox : public QComboBox {
    Q_OBJECT

  public:
    explicit ThemedPickerBox(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    // Where the current choice's text is drawn.
    QRect labelRect() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    int arrowSide() const;
};

}  // namespace delver::ui
