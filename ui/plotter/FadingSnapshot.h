// A picture of content that has just been replaced, laid over the new content and faded out, so
// that a change reads as a cross-fade.
#pragma once

#include <QPixmap>
#include <QWidget>

#include "ui/plotter/PlotterMotion.h"

namespace delver::ui {

// The opacity of a picture fading out with an ease-in-out curve, `elapsed` seconds into a fade of
// `duration` seconds: 1 at the start, 0 from the end on.
double easeInOutFade(double elapsed, double duration);

// Hidden while it has no picture. The picture is scaled to the widget's rectangle, so the owner
// may move it along with the content it covers. It never takes a click: the content below stays
// usable while it fades. Main thread only.
class FadingSnapshot : public QWidget {
  public:
    FadingSnapshot(PlotterMotion motion, QWidget* parent);

    // Shows `picture` and fades it out over `seconds` with an ease-in-out curve; then it is gone.
    void fadeOut(const QPixmap& picture, double seconds);
    // Shows `picture` at `opacity`, which the owner drives from now on.
    void hold(const QPixmap& picture, double opacity);
    void setOpacity(double opacity);
    // Gone at once.
    void drop();

    bool active() const { return !picture_.isNull(); }
    double opacity() const { return opacity_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void frame(double seconds);

    FrameTicker* ticker_ = nullptr;
    QPixmap picture_;
    double opacity_ = 0.0;
    double elapsed_ = 0.0;
    double duration_ = 0.0;
};

}  // namespace delver::ui
