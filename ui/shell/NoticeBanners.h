// The floating notices over the work area: start problem, no network or no answer, and a failure.
#pragma once

#include <QWidget>
#include <functional>
#include <vector>

class QLabel;
class QToolButton;
class QVariantAnimation;

namespace delver {
class DelverModel;
}

namespace delver::ui {

enum class IconName;

// One banner: a symbol in `tint`, the message as plain text (wrapping, at most 620 wide), and a
// dismiss button when it can be dismissed. Main thread only.
class NoticeBanner : public QWidget {
    Q_OBJECT

  public:
    NoticeBanner(IconName symbol, QColor tint, const QString& text, std::function<void()> onDismiss,
                 QWidget* parent = nullptr);

    QString text() const;
    IconName symbol() const { return symbol_; }
    QColor tint() const { return tint_; }
    // The drawn box inside the widget (the rest is room for its shadow).
    QRect box() const;
    // Null when the banner cannot be dismissed.
    QToolButton* dismissButton() const { return dismiss_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    IconName symbol_;
    QColor tint_;
    QLabel* text_ = nullptr;
    QToolButton* dismiss_ = nullptr;
};

// The stack of banners in a strip at the top of the work area, top to bottom: the start problem
// (red, stays while set), the no-network notice (orange, stays) or else the no-device hint
// (orange, dismissible), and the problem of the last failed operation (orange, dismissible). Each
// is 620 wide (less where the strip is narrower) against the strip's right edge, its boxes 8
// apart and 10 from the edges. The strip is laid out above the work area, not over it, and is as
// high as its banners need: the panes below give it room, so no banner ever covers a control, the
// write bar or the log's newest lines, even one that cannot be dismissed. Without banners it is
// hidden. A banner slides in from the top edge while it fades in and leaves the same way; the
// others move to their new places and the strip grows or shrinks meanwhile, all over 0.2 s; a
// banner whose condition holds on keeps its place in the order. Main thread only; the model
// outlives it.
class NoticeBanners : public QWidget {
    Q_OBJECT

  public:
    NoticeBanners(DelverModel& model, QWidget& parent);

    // The banners shown, top to bottom (not those leaving).
    std::vector<NoticeBanner*> banners() const { return shown_; }
    // How long banners take to move; 0 moves, shows and removes them at once (tests).
    void setAnimationMs(int milliseconds) { animationMs_ = milliseconds; }
    // Whether banners are moving now.
    bool isMoving() const;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    // A banner's move: from where and how opaque it is now, to where and how opaque it goes.
    struct Move {
        NoticeBanner* banner;
        QRect from;
        QRect to;
        double fromOpacity;
        double toOpacity;
    };

    void rebuild();
    // Sends every banner towards its place; at once when `animated` is false.
    void place(bool animated);
    // The places of the shown banners, top to bottom, in this widget's coordinates.
    std::vector<QRect> targets() const;
    // The strip's height for banners at these places.
    static int heightFor(const std::vector<QRect>& places);
    void step(double progress);
    void finish();
    static double opacityOf(const NoticeBanner& banner);
    static void setOpacity(NoticeBanner& banner, double opacity);

    DelverModel& model_;
    std::vector<NoticeBanner*> shown_;
    std::vector<NoticeBanner*> leaving_;
    std::vector<Move> moves_;
    QVariantAnimation* motion_ = nullptr;
    int animationMs_ = 200;
    // The strip's height before and after the move under way.
    int fromHeight_ = 0;
    int toHeight_ = 0;
    // Set while the strip shows itself: its first resize is the one it asked for.
    bool placing_ = false;
};

}  // namespace delver::ui
