// How the plotter's views move: in real time, not at all, or as a test advances a clock; and the
// frame ticker that hands the passing time to a running animation.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <functional>

class QTimer;

namespace delver::ui {

// Animation time handed out by hand, one step at a time. Lets tests move animations on exactly
// instead of waiting for them.
class MotionClock : public QObject {
    Q_OBJECT

  public:
    using QObject::QObject;
    void advance(double seconds) { emit advanced(seconds); }

  signals:
    void advanced(double seconds);
};

// `standard` animates in real time; `none` makes every change final at once; `drivenBy` animates
// only as far as the clock is advanced (the clock must outlive the views that use it).
class PlotterMotion {
  public:
    static PlotterMotion standard() { return PlotterMotion(true, nullptr); }
    static PlotterMotion none() { return PlotterMotion(false, nullptr); }
    static PlotterMotion drivenBy(MotionClock& clock) { return PlotterMotion(true, &clock); }

    bool animated() const { return animated_; }
    MotionClock* clock() const { return clock_; }

  private:
    PlotterMotion(bool animated, MotionClock* clock) : animated_(animated), clock_(clock) {}

    bool animated_ = true;
    MotionClock* clock_ = nullptr;
};

// While running, calls `frame` with the seconds since the previous frame: from a timer at about
// 60 frames a second, or from the motion's clock when it has one. Idle when stopped, so a view
// at rest costs nothing. Main thread only.
class FrameTicker : public QObject {
  public:
    FrameTicker(PlotterMotion motion, std::function<void(double)> frame, QObject* parent);

    void start();
    void stop();
    bool running() const { return running_; }

  private:
    void tick(double seconds);

    std::function<void(double)> frame_;
    QTimer* timer_ = nullptr;
    QElapsedTimer elapsed_;
    bool running_ = false;
};

}  // namespace delver::ui
