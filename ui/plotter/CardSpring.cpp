// The spring that moves a card between its grid slot and its enlarged place: a damped harmonic
// oscillator of unit mass, free of widgets and clocks, advanced by whoever keeps the time.
#include "ui/plotter/CardSpring.h"

#include <cmath>
#include <numbers>

namespace delver::ui {

double SpringCurve::stiffness() const {
    const double angular = 2 * std::numbers::pi / response;
    return angular * angular;
}

double SpringCurve::damping() const {
    return 4 * std::numbers::pi * dampingFraction / response;
}

CardSpring::CardSpring(SpringCurve curve, double position)
    : curve_(curve), position_(position), target_(position) {}

void CardSpring::setTarget(double target) {
    target_ = target;
    settled_ =
        std::abs(position_ - target_) < positionEpsilon && std::abs(velocity_) < velocityEpsilon;
    if (settled_) {
        position_ = target_;
        velocity_ = 0.0;
    }
}

void CardSpring::jumpTo(double position) {
    position_ = position;
    target_ = position;
    velocity_ = 0.0;
    settled_ = true;
}

void CardSpring::advance(double seconds) {
    if (settled_ || seconds <= 0) {
        return;
    }
    // The closed-form motion of x'' + c·x' + k·x = 0 for the offset from the target, so the
    // result does not depend on how the time is cut into frames.
    const double omega = std::sqrt(curve_.stiffness());
    const double zeta = curve_.damping() / (2 * omega);
    const double x0 = position_ - target_;
    const double v0 = velocity_;
    const double t = seconds;
    double x = 0.0;
    double v = 0.0;
    if (zeta < 1.0 - 1e-9) {
        const double decay = zeta * omega;
        const double swing = omega * std::sqrt(1 - zeta * zeta);
        const double b = (v0 + decay * x0) / swing;
        const double envelope = std::exp(-decay * t);
        const double c = std::cos(swing * t);
        const double s = std::sin(swing * t);
        x = envelope * (x0 * c + b * s);
        v = envelope * ((b * swing - decay * x0) * c - (x0 * swing + decay * b) * s);
    } else if (zeta <= 1.0 + 1e-9) {
        const double b = v0 + omega * x0;
        const double envelope = std::exp(-omega * t);
        x = envelope * (x0 + b * t);
        v = envelope * (b - omega * (x0 + b * t));
    } else {
        const double root = omega * std::sqrt(zeta * zeta - 1);
        const double r1 = -zeta * omega + root;
        const double r2 = -zeta * omega - root;
        const double c2 = (v0 - r1 * x0) / (r2 - r1);
        const double c1 = x0 - c2;
        x = c1 * std::exp(r1 * t) + c2 * std::exp(r2 * t);
        v = c1 * r1 * std::exp(r1 * t) + c2 * r2 * std::exp(r2 * t);
    }
    position_ = target_ + x;
    velocity_ = v;
    if (std::abs(x) < positionEpsilon && std::abs(v) < velocityEpsilon) {
        position_ = target_;
        velocity_ = 0.0;
        settled_ = true;
    }
}

}  // namespace delver::ui
