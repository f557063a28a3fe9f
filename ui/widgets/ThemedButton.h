// The tinted button of the bars and panes; checkable, it is the tinted toggle.
#pragma once

#include <QToolButton>
#include <string>

namespace delver::ui {

// A tool button drawn as a rounded teal box: fill at 0.28 while pressed, else 0.30 when checked,
// else 0.14; a teal border at 0.35; everything at 0.45 when disabled. A checked toggle's label is
// drawn in the theme's foreground teal, otherwise in the palette's button text. Shows its icon
// (when it has one) before its text. Tab gives it the focus, which shows as a teal ring inside its
// border. Main thread only.
class ThemedButton : public QToolButton {
    Q_OBJECT

  public:
    explicit ThemedButton(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // The fill's opacity for the button's current state.
    double fillOpacity() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
};

// A button of the bars (toolbar, log bar, write bar): a themed button in the callout font with the
// object name `name`, the label `text` and the plain tooltip `tip`, whose shortcuts are named as
// the menus name them.
ThemedButton* barButton(QWidget* parent, const char* name, const std::string& text,
                        const std::string& tip);

}  // namespace delver::ui
