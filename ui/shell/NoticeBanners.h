// The notices above the work area: start problem, no network or no answer, devices not listed and
// a failure, in a strip whose height never changes.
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

// One banner: a symbol in `tint`, the message as plain text on at most two lines (cut with "…"
// beyond them, the whole message in its tooltip), and a dismiss button when it can be dismissed.
// Main thread only.
class NoticeBanner : public QWidget {
    Q_OBJECT

  public:
    NoticeBanner(IconName symbol, QColor tint, const QString& text, std::function<void()> onDismiss,
                 QWidget* parent = nullptr);

    // The whole message, also where the banner shows only the start of it.
    QString text() const;
    // The two lines at most that the banner shows now.
    QString shownText() const;
    IconName symbol() const { return symbol_; }
    QColor tint() const { return tint_; }
    // The drawn box inside the widget (the rest is room for its shadow).
    QRect box() const;
    // Null when the banner cannot be dismissed.
    QToolButton* dismissButton() const { return dismiss_; }

    // A new message in the same banner (a count that grew).
    void setText(const QString& text);

    // The height of every banner's widget, shadow room included: two lines of its text.
    static int fullHeight();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    IconName symbol_;
    QColor tint_;
    QLabel* text_ = nullptr;
    QToolButton* dismiss_ = nullptr;
};

// The strip of notices between the toolbar and the panes, left to right: the start problem (red,
// stays while set), the no-network notice (orange, stays) or else the no-device hint (orange,
// dismissible), the devices not listed (orange, dismissible) and the problem of the last failed
// operation (orange, dismissible). They stand side by side against the strip's right edge, each at
// most 620 wide and sharing the width when they need more, 8 apart and 10 from the right edge.
// The strip keeps one height whether notices show or not, so that one arriving or leaving moves
// no control and no row of the panes below (a notice comes when the user did not ask for it, and a
// click aimed at a row must still land on it); it lies over nothing, so no banner covers a control
// or the log's newest lines. A banner comes down from the top edge while it fades in and leaves
// the same way; the others slide sideways to their new places, all over 0.2 s; a banner whose
// condition holds on keeps its place in the order. Main thread only; the model outlives it.
class NoticeBanners : public QWidget {
    Q_OBJECT

  public:
    NoticeBanners(DelverModel& model, QWidget& parent);

    // The banners shown, left to right (not those leaving).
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
    // The places of the shown banners, left to right, in this widget's coordinates.
    std::vector<QRect> targets() const;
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
};

}  // namespace delver::ui
