// A compact tinted pop-up menu of choices.
#pragma once

#include <QComboBox>

namespace delver::ui {

// A combo box without its own bezel inside a rounded teal box: fill 0.14 (0.06 disabled), border
// 0.35 (0.15 disabled). The choices themselves are not dimmed by the box. It asks for room for
// its widest choice, so every choice reads whole. Main thread only.
class ThemedPickerBox : public QComboBox {
    Q_OBJECT

  public:
    explicit ThemedPickerBox(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // Where the current choice's text is drawn.
    QRect labelRect() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int arrowSide() const;
};

}  // namespace delver::ui
