// A small floating panel attached to the button that opens it.
#pragma once

#include <QFrame>
#include <QPointer>
#include <functional>

namespace delver::ui {

// A Qt::Popup frame shown under (or above) its anchor, closed by Escape or a click outside. A
// click on the anchor while it is open only closes it (the closing click is not passed on).
// The content is made when the popover opens (by `makeContent`) and deleted when it closes, so
// it always starts from the model's current values. It takes the application's palette when it
// opens, so a popover under the dark header bar still follows the window's light or dark look. It
// is as wide as its content wants and as high as the content needs at that width (wrapping texts
// included), and follows the content's height at once when it changes. Main thread only; the
// anchor outlives it.
class Popover : public QFrame {
    Q_OBJECT

  public:
    enum class Edge { below, above };

    Popover(QWidget& anchor, Edge edge, std::function<QWidget*(QWidget* parent)> makeContent);

    // Opens the popover when it is closed, closes it when it is open.
    void toggle();
    void open();
    QWidget* content() const { return content_; }
    // Sizes the popover to what its content needs now. The content calls it (through
    // fitPopoverOf) after it shows, hides or rewrites a row; layout changes it does not announce
    // reach the popover an event later.
    void fit();

  signals:
    void opened();
    void closed();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void place();
    // The content at the size it wants (its width, and its height at that width), the popover
    // around it.
    void sizeToContent();

    QWidget& anchor_;
    Edge edge_;
    std::function<QWidget*(QWidget*)> makeContent_;
    QPointer<QWidget> content_;
    bool fitting_ = false;
};

// Fits the popover that shows `content` (nothing when it is not in one).
void fitPopoverOf(QWidget& content);

}  // namespace delver::ui
