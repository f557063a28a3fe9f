// How the plotter's views move: in real time, not at all, or as a test advances a clock; and the
// frame ticker that hands the passing time to a running animation.
#include "ui/plotter/PlotterMotion.h"

#include <QTimer>

namespace delver::ui {

FrameTicker::FrameTicker(PlotterMotion motion, std::function<void(double)> frame, QObject* parent)
    : QObject(parent), frame_(std::move(frame)) {
    if (MotionClock* clock = motion.clock()) {
        connect(clock, &MotionClock::advanced, this, [this](double seconds) {
            if (running_) {
                tick(seconds);
            }
        });
        return;
    }
    timer_ = new QTimer(this);
    timer_->setTimerType(Qt::PreciseTimer);
    timer_->setInterval(16);
    connect(timer_, &QTimer::timeout, this, [this] {
        const qint64 nanoseconds = elapsed_.nsecsElapsed();
        elapsed_.restart();
        tick(static_cast<double>(nanoseconds) / 1e9);
    });
}

void FrameTicker::start() {
    if (running_) {
        return;
    }
    running_ = true;
    if (timer_ != nullptr) {
        elapsed_.start();
        timer_->start();
    }
}

void FrameTicker::stop() {
    running_ = false;
    if (timer_ != nullptr) {
        timer_->stop();
    }
}

void FrameTicker::tick(double seconds) {
    frame_(seconds);
}

}  // namespace delver::ui
