// The floating notices over the work area: start problem, no network or no answer, and a failure.
#pragma once

#include <QWidget>
#include <functional>
#include <vector>

class QLabel;
class QToolButton;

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
    QColor tint() const { return tint_; }
    // The drawn box inside the widget (the rest is room for its shadow).
    QRect box() const;
    // Null when the banner cannot be dismissed.
    QToolButton* dismissButton() const { return dismiss_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor tint_;
    QLabel* text_ = nullptr;
    QToolButton* dismiss_ = nullptr;
};

// The stack of banners in the bottom-right corner of the widget it lies over, top to bottom:
// the start problem (red, stays while set), the no-network notice (orange, stays) or else the
// no-device hint (orange, dismissible), and the problem of the last failed operation (orange,
// dismissible). 8 apart, 10 from the edges. Banners fade in and out over 0.2 s; one whose
// condition holds on keeps its place. It covers only its banners, so the work area below
// takes every click elsewhere. Main thread only; the model and the covered widget outlive it.
class NoticeBanners : public QWidget {
    Q_OBJECT

  public:
    NoticeBanners(DelverModel& model, QWidget& covered);

    // The banners shown, top to bottom (not those fading out).
    std::vector<NoticeBanner*> banners() const;
    // How long banners take to fade in and out; 0 shows and removes them at once (tests).
    void setAnimationMs(int milliseconds) { animationMs_ = milliseconds; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void rebuild();
    void place();
    void fade(NoticeBanner& banner, bool in);
    void remove(NoticeBanner* banner);

    DelverModel& model_;
    QWidget& covered_;
    // Top to bottom, those fading out included.
    std::vector<NoticeBanner*> stack_;
    int animationMs_ = 200;
};

}  // namespace delver::ui
